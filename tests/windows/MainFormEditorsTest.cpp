// The editors' event table: what Enter, leaving, Escape, Up and Down do to the current colour.
#include "windows/MainFormRig.h"

#include <utility>

namespace {

using TShown = std::vector<std::pair<const char*, const char*>>;

// How a case ends the typing: Enter sends Return to the editor itself, Leave moves the focus to
// BB_ColorScreen.
enum class TCommit { Enter, Leave };

// The user types into one editor (leaving an editor applies its group, so a second editor
// could not hold pending text) and commits it.
struct TApplyCase {
    const char* Name;
    // A TColor holds blue in the high byte and red in the low one, so 0x204060 is red 96, green
    // 64, blue 32 and reads #604020 in the HTML editor.
    TColor Start;
    bool WithHash;
    const char* Editor;
    const char* Typed;
    TCommit Commit;
    TColor Expected;
    // Just the listed editors are compared, so a case names those whose text shows its point.
    TShown Shown; // editor, text afterwards
};

// Numbers out of range are clamped, while unreadable text gives way to what the current colour
// shows. In the grey case 0x805500 starts as H 200, S 100, V 50; with S 0 all three channels
// become half of 255, rounded to 128, and the hue falls to 0. In the HLS case L drops from 50 to
// 25, which halves 255,128,0 to 128,64,0, stored as 0x004080.
const TApplyCase ApplyCases[] = {
    {"RGB 300 clamps to 255, the others keep theirs",
     0x204060,
     true,
     "Edit_RGB_R",
     "300",
     TCommit::Enter,
     0x2040FF,
     {{"Edit_RGB_R", "255"}, {"Edit_RGB_G", "64"}, {"Edit_RGB_B", "32"}}},
    {"unreadable S restores every editor",
     0x204060,
     true,
     "Edit_HSV_S",
     "abc",
     TCommit::Leave,
     0x204060,
     {{"Edit_HSV_S", "67"}, {"Edit_RGB_R", "96"}, {"Edit_WebHex", "#604020"}}},
    {"HTML with # read while the # is off",
     0xFFFFFF,
     false,
     "Edit_WebHex",
     "#ff8000",
     TCommit::Enter,
     0x0080FF,
     {{"Edit_WebHex", "FF8000"},
      {"Edit_RGB_R", "255"},
      {"Edit_RGB_G", "128"},
      {"Edit_RGB_B", "0"}}},
    {"HSV 200,0,50 is a grey with hue 0",
     0x805500,
     true,
     "Edit_HSV_S",
     "0",
     TCommit::Enter,
     0x808080,
     {{"Edit_HSV_H", "0"}, {"Edit_HSV_S", "0"}, {"Edit_HSV_V", "50"}, {"Edit_CSS", "128,128,128"}}},
    {"negative V clamps to 0",
     0x204060,
     true,
     "Edit_HSV_V",
     "-5",
     TCommit::Leave,
     0x000000,
     {{"Edit_HSV_V", "0"}, {"Edit_Hex", "000000"}}},
    {"HLS group",
     0x0080FF,
     true,
     "Edit_HLS_L",
     "25",
     TCommit::Enter,
     0x004080,
     {{"Edit_HLS_H", "30"}, {"Edit_HLS_L", "25"}, {"Edit_HLS_S", "100"}, {"Edit_RGB_G", "64"}}},
    {"CMYK K above range",
     0xFFFFFF,
     true,
     "Edit_CMYK_K",
     "999",
     TCommit::Enter,
     0x000000,
     {{"Edit_CMYK_K", "100"}, {"Edit_HLS_L", "0"}}},
    {"hex text is BBGGRR",
     0xFFFFFF,
     true,
     "Edit_Hex",
     "8000ff",
     TCommit::Leave,
     0x8000FF,
     {{"Edit_Hex", "8000FF"}, {"Edit_RGB_R", "255"}, {"Edit_RGB_B", "128"}}},
    {"R,G,B text",
     0xFFFFFF,
     true,
     "Edit_CSS",
     " 1,2,3",
     TCommit::Enter,
     0x030201,
     {{"Edit_CSS", "1,2,3"}, {"Edit_WebHex", "#010203"}}},
    {"wrong R,G,B text reverts",
     0x204060,
     true,
     "Edit_CSS",
     "1,2",
     TCommit::Enter,
     0x204060,
     {{"Edit_CSS", "96,64,32"}}},
    {"wrong HTML length reverts",
     0x204060,
     true,
     "Edit_WebHex",
     "#F80",
     TCommit::Leave,
     0x204060,
     {{"Edit_WebHex", "#604020"}}},
};

TEST_F(MainFormTest, ApplyingAGroupShowsTheClampedColourEverywhere)
{
    for (const TApplyCase& c : ApplyCases) {
        SCOPED_TRACE(c.Name);
        // The previous case left its own colour in the shared settings. The start colour and the
        // hash must be in place before Create, which builds the window from them.
        Settings.SetDefaults();
        Settings.SelectedColor = c.Start;
        Settings.WebColorWithHash = c.WithHash;
        Create();
        Type(c.Editor, QString::fromUtf8(c.Typed));
        if (c.Commit == TCommit::Enter)
            Key(c.Editor, Qt::Key_Return);
        else
            Form->findChild<QWidget*>(QStringLiteral("BB_ColorScreen"))
                ->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Settings.SelectedColor, c.Expected) << std::hex << Settings.SelectedColor;
        for (const auto& [editor, text] : c.Shown)
            EXPECT_EQ(Text(editor), text) << editor;
    }
}

// Typing alone touches neither the setting nor the HTML editor. Escape then fills the editor from
// the current colour again, here red 0x60, shown as 96.
TEST_F(MainFormTest, TypedTextStaysPendingUntilItsGroupIsApplied)
{
    Settings.SelectedColor = 0x204060;
    Create();
    Type("Edit_RGB_R", "10");
    EXPECT_EQ(Settings.SelectedColor, 0x204060u);
    EXPECT_EQ(Text("Edit_WebHex"), "#604020");

    Key("Edit_RGB_R", Qt::Key_Escape);
    EXPECT_EQ(Text("Edit_RGB_R"), "96");
    EXPECT_EQ(Settings.SelectedColor, 0x204060u);
}

// A step changes the text alone and does not clamp: 255 goes up to 256, and 0 goes down to -2.
// Enter brings the number into range, giving 255 and later V 0, which is black.
TEST_F(MainFormTest, UpAndDownStepWithoutApplying)
{
    Create();
    ASSERT_EQ(Text("Edit_RGB_R"), "255");
    Key("Edit_RGB_R", Qt::Key_Up);
    EXPECT_EQ(Text("Edit_RGB_R"), "256");
    EXPECT_EQ(Settings.SelectedColor, 0xFFFFFFu);
    EXPECT_EQ(Text("Edit_CSS"), "255,255,255");
    Key("Edit_RGB_R", Qt::Key_Return);
    EXPECT_EQ(Text("Edit_RGB_R"), "255");

    Type("Edit_HSV_V", "0");
    Key("Edit_HSV_V", Qt::Key_Down);
    Key("Edit_HSV_V", Qt::Key_Down);
    EXPECT_EQ(Text("Edit_HSV_V"), "-2");
    Key("Edit_HSV_V", Qt::Key_Return);
    EXPECT_EQ(Settings.SelectedColor, 0u);
}

// Typing stops at three characters, but the step from 999 needs four; under the typing limit the
// result would lose a digit.
TEST_F(MainFormTest, SteppingPastTheTypingLimitKeepsEveryDigit)
{
    Create();
    Type("Edit_RGB_G", "999");
    Key("Edit_RGB_G", Qt::Key_Up);
    EXPECT_EQ(Text("Edit_RGB_G"), "1000");
    Key("Edit_RGB_G", Qt::Key_Return);
    EXPECT_EQ(Text("Edit_RGB_G"), "255");
    // The limit is back for typing.
    Type("Edit_RGB_G", "12345");
    EXPECT_EQ(Text("Edit_RGB_G"), "123");
}

TEST_F(MainFormTest, UpLeavesUnreadableTextAndTheCaretToTheEditor)
{
    // With copying on, an apply shows up as a clipboard write, so an empty list means that Up
    // applied nothing.
    Settings.ColorToClipboard = true;
    Create();
    ClipboardTexts.clear();
    Type("Edit_RGB_B", "x");
    QLineEdit& editor = Editor("Edit_RGB_B");
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&editor, &up);
    EXPECT_EQ(Text("Edit_RGB_B"), "x");
    EXPECT_TRUE(ClipboardTexts.empty());

    // The text editors do not step at all.
    Type("Edit_WebHex", "#000010");
    // Typing into Edit_WebHex took the focus from Edit_RGB_B and so committed that group; a write
    // from there must not count against the Up below.
    ClipboardTexts.clear();
    Key("Edit_WebHex", Qt::Key_Up);
    EXPECT_EQ(Text("Edit_WebHex"), "#000010");
    EXPECT_TRUE(ClipboardTexts.empty());
}

// The drift comes from V: 12 percent of 255 is 30.6, which rounds to blue 31 instead of 30.
TEST_F(MainFormTest, TabbingThroughTheHSVGroupAppliesItOnEveryLeave)
{
    // 10,20,30 shows as H 210, S 67, V 12, which is 10,20,31 again: every leave may move it.
    Settings.SelectedColor = 0x1E140A;
    Settings.ColorToClipboard = true;
    Create();
    Editor("Edit_HSV_H").setFocus(Qt::TabFocusReason);
    // Cleared after the first focus, so the count covers just the three Tabs, each leaving one HSV
    // editor.
    ClipboardTexts.clear();
    QTest::keyClick(&Editor("Edit_HSV_H"), Qt::Key_Tab);
    QTest::keyClick(&Editor("Edit_HSV_S"), Qt::Key_Tab);
    QTest::keyClick(&Editor("Edit_HSV_V"), Qt::Key_Tab);
    // Each apply writes the clipboard twice, for the inner and the outer ShowColor.
    EXPECT_EQ(ClipboardTexts.size(), 6u);
    EXPECT_EQ(QApplication::focusWidget(), &Editor("Edit_CMYK_C"));
    EXPECT_EQ(ShownRGB(), "10,20,31");
}

TEST_F(MainFormTest, TabVisitsTheControlsInTheirDesignedOrder)
{
    Create();
    QWidget* first = Form->findChild<QWidget*>(QStringLiteral("BB_ColorScreen"));
    first->setFocus(Qt::TabFocusReason);
    std::vector<std::string> visited;
    // Twenty controls form the ring, so 22 rounds come back to the first two and show that it
    // closes. The name is taken before Tab is pressed, so the list begins with the control focused
    // above.
    for (int i = 0; i < 22; ++i) {
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // RB_Base_H is the one radio button here because Tab stops at the checked button of a group,
    // and the default base is the hue.
    const std::vector<std::string> expected{
        "BB_ColorScreen", "CB_HideOnPick", "CB_ColorToClipboard", "Edit_RGB_R",  "Edit_RGB_G",
        "Edit_RGB_B",     "RB_Base_H",     "Edit_HSV_H",          "Edit_HSV_S",  "Edit_HSV_V",
        "Edit_CMYK_C",    "Edit_CMYK_M",   "Edit_CMYK_Y",         "Edit_CMYK_K", "Edit_HLS_H",
        "Edit_HLS_L",     "Edit_HLS_S",    "Edit_WebHex",         "Edit_Hex",    "Edit_CSS",
        "BB_ColorScreen", "CB_HideOnPick"};
    EXPECT_EQ(visited, expected);
}

} // namespace
