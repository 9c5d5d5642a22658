// The swatches, the option check boxes and the window following the settings.
#include "windows/MainFormRig.h"

#include <QCheckBox>
#include <QFrame>

namespace {

// Reads the colour from the frame's palette, not from painted pixels, so a swatch counts as
// changed as soon as its Window role does. The name has to be that of an existing QFrame, because
// the found pointer is dereferenced at once.
QColor SwatchColor(const TFormMain& Form, const char* Name)
{
    return Form.findChild<QFrame*>(QString::fromLatin1(Name))->palette().color(QPalette::Window);
}

void PressSwatch(const TFormMain& Form, const char* Name, Qt::MouseButton Button)
{
    QTest::mouseClick(Form.findChild<QFrame*>(QString::fromLatin1(Name)), Button);
}

TEST_F(MainFormTest, AFirstRunShowsWhiteInEveryEditorAndInSwatchA)
{
    Create();
    const std::pair<const char*, const char*> shown[] = {
        {"Edit_RGB_R", "255"},       {"Edit_RGB_G", "255"},      {"Edit_RGB_B", "255"},
        {"Edit_HSV_H", "0"},         {"Edit_HSV_S", "0"},        {"Edit_HSV_V", "100"},
        {"Edit_HLS_H", "0"},         {"Edit_HLS_L", "100"},      {"Edit_HLS_S", "0"},
        {"Edit_CMYK_C", "0"},        {"Edit_CMYK_M", "0"},       {"Edit_CMYK_Y", "0"},
        {"Edit_CMYK_K", "0"},        {"Edit_WebHex", "#FFFFFF"}, {"Edit_Hex", "FFFFFF"},
        {"Edit_CSS", "255,255,255"},
    };
    for (const auto& [editor, text] : shown)
        EXPECT_EQ(Text(editor), text) << editor;
    EXPECT_EQ(SwatchColor(*Form, "Panel_ColorA"), QColor(Qt::white));
    EXPECT_EQ(SwatchColor(*Form, "Panel_ColorB"), QColor(Qt::white));
    EXPECT_EQ(Settings.SelectedColor, 0xFFFFFFu);
}

TEST_F(MainFormTest, AnyButtonOnASwatchMakesItActiveAndLoadsItsColour)
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        // The number keeps red in its lowest byte: 0x030201 is red 1, green 2, blue 3, which
        // swatch A shows below as QColor(1, 2, 3). Swatch B must start white again in each round,
        // although the round before left it at 40,255,255.
        Settings.SelectedColor = 0x030201;
        Create();
        PressSwatch(*Form, "Panel_ColorB", button);
        EXPECT_EQ(Settings.SelectedColor, 0xFFFFFFu);
        EXPECT_EQ(ShownRGB(), "255,255,255");
        EXPECT_EQ(SwatchColor(*Form, "Panel_ColorA"), QColor(1, 2, 3));

        // The active swatch follows every change; the other keeps its colour.
        Type("Edit_RGB_R", "40");
        Key("Edit_RGB_R", Qt::Key_Return);
        EXPECT_EQ(SwatchColor(*Form, "Panel_ColorB"), QColor(40, 255, 255));
        EXPECT_EQ(SwatchColor(*Form, "Panel_ColorA"), QColor(1, 2, 3));

        PressSwatch(*Form, "Panel_ColorA", button);
        EXPECT_EQ(Settings.SelectedColor, 0x030201u);
        EXPECT_EQ(Text("Edit_CSS"), "1,2,3");
        EXPECT_EQ(SwatchColor(*Form, "Panel_ColorB"), QColor(40, 255, 255));
    }
}

TEST_F(MainFormTest, WithTheCopyOnAClickedSwatchCopiesItsColour)
{
    Settings.SelectedColor = 0x030201;
    // The copy and its format are set before Create, so the window starts with them; the two
    // clicks then need no further step to reach the clipboard.
    Settings.ColorToClipboard = true;
    Settings.ColorToClipboardFormat = cfRGBComma;
    Create();
    PressSwatch(*Form, "Panel_ColorB", Qt::LeftButton);
    EXPECT_EQ(ClipboardText(), "255,255,255");
    PressSwatch(*Form, "Panel_ColorA", Qt::RightButton);
    EXPECT_EQ(ClipboardText(), "1,2,3");
}

TEST_F(MainFormTest, TheCheckBoxesAndTheHashFollowTheSettings)
{
    Settings.SelectedColor = 0x030201;
    Settings.HideOnPick = true;
    Create();
    auto* hideOnPick = Form->findChild<QCheckBox*>(QStringLiteral("CB_HideOnPick"));
    auto* toClipboard = Form->findChild<QCheckBox*>(QStringLiteral("CB_ColorToClipboard"));
    EXPECT_TRUE(hideOnPick->isChecked());
    EXPECT_FALSE(toClipboard->isChecked());
    EXPECT_EQ(Text("Edit_WebHex"), "#010203");

    Settings.WebColorWithHash = false;
    Settings.HideOnPick = false;
    Settings.ColorToClipboard = true;
    Form->ApplySettingsToWindow();
    EXPECT_EQ(Text("Edit_WebHex"), "010203");
    EXPECT_FALSE(hideOnPick->isChecked());
    EXPECT_TRUE(toClipboard->isChecked());
    // Edit_Hex shows the digits of the stored number, blue first, while Edit_WebHex puts red
    // first, so one colour reads 030201 here and 010203 there.
    EXPECT_EQ(Text("Edit_Hex"), "030201");
    EXPECT_EQ(Text("Edit_CSS"), "1,2,3");
    // Switching the copy on through the settings must not itself copy the current colour.
    EXPECT_TRUE(ClipboardTexts.empty());

    Settings.WebColorWithHash = true;
    Form->ApplySettingsToWindow();
    EXPECT_EQ(Text("Edit_WebHex"), "#010203");

    // A QCheckBox toggles when the click lands on its indicator or text, so a point near the left
    // end is given instead of the default centre. HideOnPick was set to false above and turns
    // true; ColorToClipboard goes from true to false.
    QTest::mouseClick(hideOnPick, Qt::LeftButton, Qt::NoModifier, QPoint(6, 9));
    EXPECT_TRUE(Settings.HideOnPick);
    QTest::mouseClick(toClipboard, Qt::LeftButton, Qt::NoModifier, QPoint(6, 9));
    EXPECT_FALSE(Settings.ColorToClipboard);
}

} // namespace
