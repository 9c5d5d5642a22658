/*
 * Builds a small window whose widgets cover different ways of finding a translation, installs a
 * translation file written to a temporary folder, runs TranslateWindow and compares the resulting
 * texts. The installed translation is state outside the fixture, so a test sets it up before it
 * calls TranslateWindow, and TearDown clears it for the next test. A widget's object name, its
 * original text and its entry in ProbeEntries belong together: changing one changes which lookup
 * is exercised.
 */
#include "POText.h"
#include "support/TempFolder.h"

#include "languages/uTranslationKit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The label shares its object name and text with the probe's own Label_Version, so a walk that
// carried the probe's identifiers into this nested window would turn it into "Fassung:".
class TFormChild : public QDialog {
    Q_OBJECT
public:
    explicit TFormChild(QWidget* Parent) : QDialog(Parent)
    {
        setWindowTitle("Child");
        auto* label = new QLabel("Version:", this);
        label->setObjectName("Label_Version");
    }
};

class TFormProbe : public QWidget {
    Q_OBJECT
public:
    TFormProbe()
    {
        setWindowTitle("Probe Window");
        auto* layout = new QVBoxLayout(this);
        auto* menuBar = new QMenuBar(this);
        layout->setMenuBar(menuBar);
        FileMenu = menuBar->addMenu("File");
        FileMenu->setObjectName("MI_FileMenu");
        ActionExit = new QAction("Exit", this);
        ActionExit->setObjectName("ActionExit");
        ActionExit->setToolTip("Leave");
        FileMenu->addAction(ActionExit);
        // Without an object name there is no identifier to look up, so only the original text
        // "Loose" can find the translation.
        Loose = FileMenu->addAction("Loose");

        Version = Add<QLabel>(layout, "Label_Version", "Version:");
        Group = new QGroupBox("Group", this);
        Group->setObjectName("GB_Group");
        layout->addWidget(Group);
        auto* groupLayout = new QVBoxLayout(Group);
        Inner = Add<QLabel>(groupLayout, "Label_Inner", "Inner");
        // The entry for this text is filed under tformabout, so the identifier lookup misses and
        // "Date:" itself has to lead to "Datum:".
        Date = Add<QLabel>(groupLayout, "Label_Date", "Date:");
        Check = Add<QCheckBox>(layout, "CB_Check", "Check");
        Check->setToolTip("Check tip");
        Radio = Add<QRadioButton>(layout, "RB_Radio", "Radio");
        Button = Add<QPushButton>(layout, "BB_Button", "Button");
        Fuzzy = Add<QLabel>(layout, "Label_Fuzzy", "Fuzzy");
        Unnamed = Add<QLabel>(layout, "", "Unnamed");
        // Its text is the same as the label's above, which does get translated, so only the object
        // name can account for this one staying as it is.
        Internal = Add<QLabel>(layout, "qt_internal", "Unnamed");
        Child = new TFormChild(this);
    }

    // The control starts without a parent; addWidget hands it to the widget the layout is
    // installed on, which is the window or, for groupLayout, the group box.
    template <typename T>
    T* Add(QLayout* Layout, const char* Name, const char* Text)
    {
        auto* control = new T(Text);
        control->setObjectName(Name);
        Layout->addWidget(control);
        return control;
    }

    // These pointers own nothing: the objects are children somewhere below the window and are
    // deleted with it.
    QMenu* FileMenu;
    QAction* ActionExit;
    QAction* Loose;
    QLabel* Version;
    QGroupBox* Group;
    QLabel* Inner;
    QLabel* Date;
    QCheckBox* Check;
    QRadioButton* Radio;
    QPushButton* Button;
    QLabel* Fuzzy;
    QLabel* Unnamed;
    QLabel* Internal;
    TFormChild* Child;
};

// Some msgids differ from the widgets' texts on purpose, so that only the identifier can match:
// "Old version text" still translates "Version:". Label_Inner has two entries, and "Falsch" would
// appear if the group box became part of the identifier path.
const char* const ProbeEntries = R"po(#: tformprobe.caption
msgid "Probe Window"
msgstr "Probefenster"

#: tformprobe.label_version.caption
msgid "Old version text"
msgstr "Fassung:"

#: tformabout.label_date.caption
msgid "Date:"
msgstr "Datum:"

#: tformprobe.gb_group.caption
msgid "Group"
msgstr "Gruppe"

#: tformprobe.gb_group.label_inner.caption
msgid "Inner (nested path)"
msgstr "Falsch"

#: tformprobe.label_inner.caption
msgid "Inner (flat path)"
msgstr "Innen"

#: tformprobe.cb_check.caption
msgid "Check"
msgstr "Prüfen"

#: tformprobe.cb_check.hint
msgid "Check tip"
msgstr "Prüfhinweis"

msgid "Radio"
msgstr "Funk"

#: tformprobe.mi_filemenu.caption
msgid "File"
msgstr "Datei"

#: tformprobe.actionexit.caption
msgid "Exit"
msgstr "Beenden"

#: tformprobe.actionexit.hint
msgid "Leave"
msgstr "Verlassen"

msgid "Loose"
msgstr "Lose"

#, fuzzy
#: tformprobe.label_fuzzy.caption
msgid "Fuzzy"
msgstr "Unscharf"

msgid "Unnamed"
msgstr "Namenlos"
)po";

class WindowTranslator : public ::testing::Test {
protected:
    void TearDown() override { RemoveTranslation(); }
    TTempFolder Folder;
};

} // namespace

TEST_F(WindowTranslator, LooksUpTheFlatIdentifierPathThenTheOriginalText)
{
    ASSERT_TRUE(InstallTranslation(Folder.Write("probe.po", POText("", ProbeEntries))));
    TFormProbe window;
    TranslateWindow(window);

    EXPECT_EQ(window.windowTitle(), "Probefenster");
    EXPECT_EQ(window.Version->text(), "Fassung:");
    EXPECT_EQ(window.Date->text(), "Datum:");
    EXPECT_EQ(window.Group->title(), "Gruppe");
    EXPECT_EQ(window.Inner->text(), "Innen");
    EXPECT_EQ(window.Check->text(), "Prüfen");
    EXPECT_EQ(window.Check->toolTip(), "Prüfhinweis");
    EXPECT_EQ(window.Radio->text(), "Funk");
    EXPECT_EQ(window.FileMenu->title(), "Datei");
    EXPECT_EQ(window.ActionExit->text(), "Beenden");
    EXPECT_EQ(window.ActionExit->toolTip(), "Verlassen");
    EXPECT_EQ(window.Loose->text(), "Lose");
    EXPECT_EQ(window.Unnamed->text(), "Namenlos");

    // These texts must survive: the button has no entry, the fuzzy entry does not count, and the
    // internal label and the child window are passed over.
    EXPECT_EQ(window.Button->text(), "Button");
    EXPECT_EQ(window.Fuzzy->text(), "Fuzzy");
    EXPECT_EQ(window.Internal->text(), "Unnamed");
    EXPECT_EQ(window.Child->findChild<QLabel*>("Label_Version")->text(), "Version:");
    EXPECT_EQ(window.Child->windowTitle(), "Child");
}

TEST_F(WindowTranslator, LeavesWindowsAloneWithoutATranslation)
{
    ASSERT_TRUE(InstallTranslation(Folder.Write("probe.po", POText("", ProbeEntries))));
    // The msgid lacks its closing quote, so the file is refused. RemoveTranslation must then still
    // drop the valid translation installed before it.
    EXPECT_FALSE(
        InstallTranslation(Folder.Write("broken.po", POText("", "msgid \"x\nmsgstr \"y\"\n"))));
    RemoveTranslation();
    TFormProbe window;
    TranslateWindow(window);
    EXPECT_EQ(window.windowTitle(), "Probe Window");
    EXPECT_EQ(window.Version->text(), "Version:");
    EXPECT_EQ(window.FileMenu->title(), "File");
}

TEST_F(WindowTranslator, ABrokenFileKeepsTheTranslationInstalledBefore)
{
    ASSERT_TRUE(InstallTranslation(Folder.Write("probe.po", POText("", ProbeEntries))));
    EXPECT_FALSE(
        InstallTranslation(Folder.Write("broken.po", POText("", "msgid \"x\nmsgstr \"y\"\n"))));
    // The window is made only after the failed install, so its German title can come only from the
    // first file.
    TFormProbe window;
    TranslateWindow(window);
    EXPECT_EQ(window.windowTitle(), "Probefenster");
}

#include "WindowTranslatorTest.moc"
