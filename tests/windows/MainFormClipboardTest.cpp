// The automatic copy to the clipboard: when it happens, how often, and that the chosen format
// gives its text.
#include "windows/MainFormRig.h"

#include "colour/OrangeClipboardTexts.h"

#include <QCheckBox>
#include <QFrame>

namespace {

// Two formats show that the setting chooses the text; the colour layer's test has all ten.
TEST_F(MainFormTest, OneEnterWritesTheChosenFormatTwiceWithTheSameText)
{
    for (const TColorFormat format : {cfRGBBracket, cfCMYKComma}) {
        SCOPED_TRACE(int(format));
        Settings.SetDefaults();
        Settings.ColorToClipboard = true;
        Settings.ColorToClipboardFormat = format;
        // The lowest byte is red, so this is pure red; typing 128 for green makes it 255, 128, 0.
        Settings.SelectedColor = 0x0000FF;
        Create();
        Type("Edit_RGB_G", "128"); // the orange of the table
        // Drops what creating the window and typing have written, so that only the copies made by
        // Enter are counted.
        ClipboardTexts.clear();
        Key("Edit_RGB_G", Qt::Key_Return);
        const std::string text = OrangeClipboardText(format);
        EXPECT_EQ(ClipboardTexts, (std::vector<std::string>{text, text}));
    }
}

// The command-line pick builds its text from the colour alone; it must be the window's text.
TEST_F(MainFormTest, TheClipboardTextIsTheOneBuiltFromTheColourAlone)
{
    const TColor colours[] = {0x008009B1, 0x009DD20E,
                              0x00FFFFFF}; // two halfway cases of the models
    for (const TColor colour : colours) {
        for (const bool hash : {false, true}) {
            // Counts through the formats as integers, so it relies on their values running without
            // a gap from cfHTML to cfCMYKComma. With ten formats, two hash settings and three
            // colours this makes 60 windows.
            for (int format = cfHTML; format <= cfCMYKComma; ++format) {
                SCOPED_TRACE(std::to_string(colour) +
                             (hash ? " with #, format " : " without #, format ") +
                             std::to_string(format));
                Settings.SetDefaults();
                Settings.ColorToClipboard = true;
                Settings.WebColorWithHash = hash;
                Settings.ColorToClipboardFormat = static_cast<uint8_t>(format);
                Settings.SelectedColor = colour;
                Create(false);
                // The expected text takes the way without a window: colour to RGB, to the values
                // shown, to the editors' texts, to the format. The :: names the free function that
                // builds the text, while the unqualified call reads the clipboard.
                const TShownColor shown = ShownColor(RGBIntToRGB(ColorToRGBInt(colour)));
                EXPECT_EQ(ClipboardText(), ::ClipboardText(format, EditorTexts(shown, hash)));
            }
        }
    }
}

TEST_F(MainFormTest, TheRestoredColourIsOnTheClipboardOnceTheWindowExists)
{
    Settings.ColorToClipboard = true;
    Settings.ColorToClipboardFormat = cfRGBBracket;
    Settings.SelectedColor = 0x030201;
    Create(false);
    // 0x030201 holds blue 3, green 2 and red 1 from its highest byte down, so the text lists them
    // the other way round.
    EXPECT_EQ(ClipboardText(), "rgb(1,2,3)");
}

TEST_F(MainFormTest, WithTheCopyOffTheClipboardIsLeftAlone)
{
    // Nothing here switches the copy off; the test relies on the settings starting with it off.
    Settings.SelectedColor = 0x030201;
    Create();
    Type("Edit_RGB_R", "9");
    Key("Edit_RGB_R", Qt::Key_Return);
    QTest::mouseClick(Form->findChild<QFrame*>(QStringLiteral("Panel_ColorB")), Qt::LeftButton);
    EXPECT_TRUE(ClipboardTexts.empty());
    EXPECT_EQ(ClipboardText(), "untouched");
}

TEST_F(MainFormTest, TurningTheCopyOnCopiesNothingUntilTheNextChange)
{
    Settings.SelectedColor = 0x030201;
    Create();
    // A check box toggles only when its box or text is hit, so the click aims near the left edge.
    // The ASSERT below stops the test if it missed.
    QTest::mouseClick(Form->findChild<QCheckBox*>(QStringLiteral("CB_ColorToClipboard")),
                      Qt::LeftButton, Qt::NoModifier, QPoint(6, 9));
    ASSERT_TRUE(Settings.ColorToClipboard);
    EXPECT_TRUE(ClipboardTexts.empty());

    Type("Edit_RGB_B", "4");
    Key("Edit_RGB_B", Qt::Key_Return);
    ASSERT_FALSE(ClipboardTexts.empty());
    // Only blue changed, from 3 to 4, and the format is still the default one with its "#".
    EXPECT_EQ(ClipboardText(), "#010204");
}

TEST_F(MainFormTest, ARevertCopiesTheCurrentColourAgain)
{
    Settings.ColorToClipboard = true;
    Settings.SelectedColor = 0x030201;
    Create();
    Type("Edit_CSS", "nonsense");
    ClipboardTexts.clear();
    Key("Edit_CSS", Qt::Key_Escape);
    // The text typed is no colour, so Escape goes back to 1, 2, 3 and, as Enter does, writes it
    // twice.
    EXPECT_EQ(ClipboardTexts, (std::vector<std::string>{"#010203", "#010203"}));
}

} // namespace
