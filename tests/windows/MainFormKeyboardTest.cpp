// The keyboard in the main window: the menu bar taking the keyboard leaves typed text pending,
// a step keeps the caret and gives the typing limit back at the next edit, and every menu and
// entry has a mnemonic of its own in every language.
#include "windows/MainFormRig.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <set>

#include "languages/uTranslationKit.h"
#include "support/TempFolder.h"
#include "support/TestFolders.h"

namespace {

QMenuBar& Bar(const TFormMain& Form)
{
    return *Form.findChild<QMenuBar*>(QStringLiteral("MainMenu"));
}

QMenu& FileMenu(const TFormMain& Form)
{
    return *Form.findChild<QMenu*>(QStringLiteral("MI_FileMenu"));
}

// Alt pressed and released with no other key gives the menu bar the keyboard.
void PressAltAlone()
{
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
}

TEST_F(MainFormTest, TheMenuBarTakingTheKeyboardLeavesTypedTextPending)
{
    const struct {
        const char* Name;
        std::function<void(TFormMain&)> Take;
    } ways[] = {
        {"Alt alone", [](TFormMain&) { PressAltAlone(); }},
        {"File opened by mouse, closed with Escape",
         [](TFormMain& Window) {
             QMenuBar& bar = Bar(Window);
             QMenu& menu = FileMenu(Window);
             QTest::mouseClick(&bar, Qt::LeftButton, {},
                               bar.actionGeometry(menu.menuAction()).center());
             ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
             QTest::keyClick(&menu, Qt::Key_Escape);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        Settings.SetDefaults();
        Settings.ColorToClipboard = true;
        Settings.SelectedColor = 0x204060;
        Create();
        Type("Edit_RGB_R", "99");
        ClipboardTexts.clear();
        way.Take(*Form);
        EXPECT_TRUE(Bar(*Form).hasFocus()) << "the menu bar never took the keyboard";
        EXPECT_EQ(Settings.SelectedColor, 0x204060u);
        EXPECT_TRUE(ClipboardTexts.empty());
        // Escape gives the keyboard back to the editor, where the text still waits.
        QTest::keyClick(&Bar(*Form), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), &Editor("Edit_RGB_R"));
        EXPECT_EQ(Text("Edit_RGB_R"), "99");
        EXPECT_EQ(Settings.SelectedColor, 0x204060u);
        Key("Edit_RGB_R", Qt::Key_Return);
        EXPECT_EQ(Settings.SelectedColor, 0x204063u);
    }
}

// Going from the menu bar to another control is leaving the editor after all.
TEST_F(MainFormTest, FromTheMenuBarToAnotherControlAppliesThePendingText)
{
    Settings.SelectedColor = 0x204060;
    Create();
    Type("Edit_RGB_R", "99");
    PressAltAlone();
    ASSERT_TRUE(Bar(*Form).hasFocus());
    Editor("Edit_HSV_H").setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Settings.SelectedColor, 0x204063u);
    EXPECT_EQ(Text("Edit_RGB_R"), "99");
}

TEST_F(MainFormTest, AStepKeepsTheCaretWhereItWas)
{
    const struct {
        const char* Start;
        int Caret;
        Qt::Key Key;
        const char* Stepped;
        int CaretAfter;
    } cases[] = {
        {"128", 1, Qt::Key_Up, "129", 1},
        {"128", 0, Qt::Key_Down, "127", 0},
        {"100", 1, Qt::Key_Down, "99", 1},
        // A caret at the end stays at the end as the text grows or shrinks.
        {"99", 2, Qt::Key_Up, "100", 3},
        {"100", 3, Qt::Key_Down, "99", 2},
    };
    Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Start) + " at " + std::to_string(c.Caret));
        Type("Edit_RGB_G", QString::fromLatin1(c.Start));
        Editor("Edit_RGB_G").setCursorPosition(c.Caret);
        Key("Edit_RGB_G", c.Key);
        EXPECT_EQ(Text("Edit_RGB_G"), c.Stepped);
        EXPECT_EQ(Editor("Edit_RGB_G").cursorPosition(), c.CaretAfter);
    }
}

TEST_F(MainFormTest, TheNextEditAfterAStepHasTheTypingLimitBack)
{
    Create();
    Type("Edit_RGB_G", "999");
    Key("Edit_RGB_G", Qt::Key_Up);
    ASSERT_EQ(Text("Edit_RGB_G"), "1000");
    // Ctrl+A and typing, without Enter in between.
    QTest::keyClick(&Editor("Edit_RGB_G"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&Editor("Edit_RGB_G"), QStringLiteral("12345"));
    EXPECT_EQ(Text("Edit_RGB_G"), "123");
}

// The menus in the original texts, in the shipped translations and in a translation that
// brings mnemonics of its own.
class MainFormMnemonicsTest : public MainFormTest {
protected:
    void TearDown() override
    {
        RemoveTranslation();
        MainFormTest::TearDown();
    }

    void CreateWith(const std::string& TranslationFile)
    {
        RemoveTranslation();
        if (!TranslationFile.empty()) {
            ASSERT_TRUE(InstallTranslation(TranslationFile));
        }
        Create(false);
    }

    // Every caption of the bar and of each menu has exactly one mnemonic, and no two of one
    // menu share theirs.
    void ExpectUniqueMnemonics() const
    {
        std::vector<const QWidget*> menus{&Bar(*Form)};
        for (const QAction* title : Bar(*Form).actions()) {
            if (title->menu())
                menus.push_back(title->menu());
        }
        for (const QWidget* menu : menus) {
            SCOPED_TRACE(menu->objectName().toStdString());
            std::set<int> keys;
            int captions = 0;
            for (const QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                ++captions;
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                EXPECT_FALSE(key.isEmpty()) << action->text().toStdString();
                EXPECT_TRUE(keys.insert(key[0].toCombined()).second)
                    << "shared: " << action->text().toStdString();
            }
            EXPECT_GT(captions, 0);
        }
    }
};

TEST_F(MainFormMnemonicsTest, EveryMenuAndEntryHasAMnemonicOfItsOwn)
{
    const std::string shipped = ShippedLanguagesFolder() + "/";
    for (const std::string& file :
         {std::string(), shipped + "Tavrin.de.po", shipped + "Tavrin.he.po"}) {
        SCOPED_TRACE(file.empty() ? "original texts" : file);
        CreateWith(file);
        ExpectUniqueMnemonics();
        // The shipped languages fill the Language menu beside its two fixed entries.
        EXPECT_GT(Form->findChild<QMenu*>(QStringLiteral("MI_Language"))->actions().size(), 3);
    }
}

TEST_F(MainFormMnemonicsTest, ATranslationsOwnMnemonicIsKept)
{
    TTempFolder folder;
    folder.Write(
        "Own.po",
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "#: tformmain.mi_filemenu.caption\nmsgid \"File\"\nmsgstr \"Da&tei\"\n\n"
        "#: tformmain.actionexit.caption\nmsgid \"Exit\"\nmsgstr \"B&eenden\"\n\n"
        "#: tformmain.actionsettings.caption\nmsgid \"Settings\"\nmsgstr \"Einstellungen\"\n");
    CreateWith(folder.Path() + "/Own.po");
    ExpectUniqueMnemonics();
    EXPECT_EQ(FileMenu(*Form).title(), QStringLiteral("Da&tei"));
    const QList<QAction*> entries = FileMenu(*Form).actions();
    EXPECT_EQ(entries.back()->text(), QStringLiteral("B&eenden"));
    // The "e" is taken, so the first entry gets its next letter.
    EXPECT_EQ(entries.front()->text(), QStringLiteral("E&instellungen"));
}

} // namespace
