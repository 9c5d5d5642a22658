/*
 * Checks which translation file gets installed for a language code, how that code sets the layout
 * direction, what the language menu shows, and how flag pictures are loaded. The usual path is to
 * write small PO files into a temporary folder, call InitLanguage, then LoadLanguages and
 * BuildLanguageMenu where a menu is needed, and read the result back from resource strings or menu
 * actions. Resource strings and the Qt layout direction belong to the whole process, so the
 * fixture resets both after a test. The picture tests need neither and call LoadPictureFromFile
 * directly.
 */
#include "POText.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"
#include "support/TestFolders.h"

#include "languages/LanguageDetection.h"
#include "languages/LanguageFlag.h"
#include "languages/ResourceString.h"
#include "languages/uLanguages.h"
#include "languages/uTranslationKit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QStyle>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// These strings are the probes of the tests. Their texts change when a translation is installed,
// so reading them back shows which file was used: msg_probe for the program's file, rsmbok for the
// library's file, and msg_format for the check of printf conversions.
const TResourceString msg_probe("LanguagesTest", "msg_probe", "Probe");
const TResourceString msg_format("LanguagesTest", "msg_format", "Error %d in %s");
const TResourceString rsmbok("LCLStrConsts", "rsmbok", "&OK");

// A translation of the program whose texts name the file they came from.
std::string ProgramTranslation(const std::string& Tag, const std::string& Header = std::string())
{
    // The tag ends up in the translated text, so with the tag "pt" the probe reads "Probe pt" and
    // tells that the pt file was chosen and not the pt_BR one. Header must consist of complete
    // quoted lines, since it is pasted into the file's header as it stands.
    return POText(Header,
                  "#: languagestest.msg_probe\nmsgid \"Probe\"\nmsgstr \"Probe " + Tag + "\"\n");
}

std::string LibraryTranslation(const std::string& Tag)
{
    return POText("", "#: lclstrconsts.rsmbok\nmsgid \"&OK\"\nmsgstr \"&OK " + Tag + "\"\n");
}

std::string LanguageHeader(const std::string& Name, const std::string& Country)
{
    // The escaped \\n stays in the file as a backslash and an n, which ends the field for the PO
    // reader. The plain \n after the closing quote only ends the line in the file. Both are
    // needed, or two fields would run together.
    return "\"X-Language-Name: " + Name + "\\n\"\n\"X-Country: " + Country + "\\n\"\n";
}

// Gives a test an empty folder for its translations and a known starting state. Tests that expect
// original texts or a given direction depend on the cleanup here, because an installed translation
// would otherwise outlive the TLanguages object's test.
class Languages : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
    void TearDown() override
    {
        // Resource strings are global, so a translation left in place would change what the next
        // test reads from msg_probe or rsmbok.
        RemoveTranslation();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The program's translation of Code, named after this test executable as the program's
    // translations are named after the program.
    void AddProgramFile(const std::string& Code, const std::string& Header = std::string())
    {
        AddProgramFile(Folder, Code, Header);
    }
    static void AddProgramFile(const TTempFolder& In, const std::string& Code,
                               const std::string& Header)
    {
        // The file name must start with the executable's base name. A file with another base name
        // is listed in the menu but not installed, as AnotherBaseNameIsListedButNeverInstalled
        // shows.
        In.Write(ExeBaseName() + "." + Code + ".po", ProgramTranslation(Code, Header));
    }
    static void AddLibraryFile(const TTempFolder& In, const std::string& Code)
    {
        // Library files live in a subfolder under a fixed base name, so they are found
        // independently of the program's files and may match a different code.
        In.Write("LCLStrConsts/lclstrconsts." + Code + ".po", LibraryTranslation(Code));
    }
    static std::string Probe(const std::string& Code)
    {
        // An empty code means that no file was used, and the original text is expected. Ok follows
        // the same rule for the library string.
        return Code.empty() ? "Probe" : "Probe " + Code;
    }
    static std::string Ok(const std::string& Code) { return Code.empty() ? "&OK" : "&OK " + Code; }

    // Google Test builds a new fixture object for each test, so files written here are not seen by
    // other tests. Within one test they stay from case to case.
    TTempFolder Folder;
};

// The visible state of one menu action, reduced to plain values so that a whole menu can be
// compared with an expected list in one step.
struct TMenuItem {
    std::string Caption;
    bool Checked;
    bool HasFlag;
    bool Separator;
    bool operator==(const TMenuItem&) const = default;
};

// Google Test finds this function through the argument's type and uses it in failure messages, so
// it has to stay in the same namespace as TMenuItem.
void PrintTo(const TMenuItem& Item, std::ostream* Out)
{
    *Out << (Item.Separator ? std::string("----") : Item.Caption) << (Item.Checked ? " [x]" : "")
         << (Item.HasFlag ? " (flag)" : "");
}

std::vector<TMenuItem> MenuItems(const QMenu& Menu)
{
    // The order of the actions is kept, so comparing the vectors also checks the sorting and the
    // place of the separator.
    std::vector<TMenuItem> items;
    for (const QAction* action : Menu.actions())
        items.push_back({action->text().toStdString(), action->isChecked(),
                         !action->icon().isNull(), action->isSeparator()});
    return items;
}

void WriteFlag(const std::string& FileName, QSize Size = QSize(20, 14))
{
    // QImage::save does not create folders, so the Flags folder has to exist first. Later file
    // copies into that folder rely on this as well.
    std::filesystem::create_directories(std::filesystem::path(FileName).parent_path());
    QImage flag(Size, QImage::Format_RGB32);
    flag.fill(Qt::red);
    // A fatal assertion leaves only this helper. The calling test is marked as failed but goes on
    // running.
    ASSERT_TRUE(flag.save(QString::fromStdString(FileName), "PNG"));
}

std::string Fixture(const std::string& Name)
{
    return FixturesFolder() + "/languages/" + Name;
}

} // namespace

TEST_F(Languages, ChoosesTheFilesOfTheCodeInForce)
{
    // A fixed code is taken literally: pt_BR does not fall back to pt. An automatic code takes
    // --lang first, then LANG, then the detected language and country, and shortens the code step
    // by step. LANG de_DE.UTF-8 may match de_DE.UTF-8, de_DE or de, and program and library stop
    // at their own first match. Once --lang de is given, a lone fr file is not used even though
    // LANG says fr.
    const struct {
        const char* Name;
        std::vector<std::string> ProgramCodes;
        std::vector<std::string> LibraryCodes;
        const char* LanguageCode;
        TLanguageSources Sources;
        const char* ProgramFrom; // the code whose file translated the program, "" for none
        const char* LibraryFrom;
    } cases[] = {
        {"fixed code",
         {"de", "fr"},
         {"de"},
         "de",
         {{"--lang", "fr"}, "fr", "fr", "FR"},
         "de",
         "de"},
        {"fixed code ignores the fallbacks", {"pt"}, {"pt"}, "pt_BR", {}, "", ""},
        {"default in lower case",
         {"de"},
         {"de"},
         "default",
         {{"--lang", "de"}, "de", "", ""},
         "",
         ""},
        {"empty means automatic", {"de"}, {"de"}, "", {{}, "", "de", "DE"}, "de", "de"},
        {"locale pt_BR",
         {"pt_BR", "pt"},
         {"pt_BR", "pt"},
         "AUTOMATIC",
         {{}, "", "pt", "BR"},
         "pt_BR",
         "pt_BR"},
        {"locale pt_BR falls back to pt",
         {"pt"},
         {"pt"},
         "Automatic",
         {{}, "", "pt", "BR"},
         "pt",
         "pt"},
        {"--lang de and no other code",
         {"fr"},
         {"fr"},
         "AUTOMATIC",
         {{"--lang", "de"}, "fr", "fr", "FR"},
         "",
         ""},
        {"LANG with a codeset",
         {"de"},
         {"de"},
         "AUTOMATIC",
         {{}, "de_DE.UTF-8", "fr", "FR"},
         "de",
         "de"},
        {"LANG exactly first",
         {"de_DE.UTF-8", "de"},
         {"de_DE", "de"},
         "AUTOMATIC",
         {{}, "de_DE.UTF-8", "", ""},
         "de_DE.UTF-8",
         "de_DE"},
        {"library file alone", {}, {"de"}, "de", {}, "", "de"},
        {"program file alone", {"de"}, {}, "de", {}, "de", ""},
        {"nothing detected", {"de"}, {"de"}, "AUTOMATIC", {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // This folder hides the fixture's one on purpose of isolation: files from an earlier case
        // would otherwise still be there and could satisfy a fallback.
        TTempFolder folder;
        for (const std::string& code : c.ProgramCodes)
            AddProgramFile(folder, code, std::string());
        for (const std::string& code : c.LibraryCodes)
            AddLibraryFile(folder, code);
        TLanguages languages;
        // No translation is removed by hand between the cases. The second case expects "Probe"
        // right after the first one installed "Probe de", so earlier texts must be gone by then
        // too.
        languages.InitLanguage(folder.Path(), c.LanguageCode, "AUTO", c.Sources);
        EXPECT_EQ(msg_probe.Text(), Probe(c.ProgramFrom));
        EXPECT_EQ(rsmbok.Text(), Ok(c.LibraryFrom));
    }
}

TEST_F(Languages, SetsTheTextDirectionBeforeAnyWindowExists)
{
    AddProgramFile("ar");
    // Before is the opposite of After wherever a change is expected, so a call that does nothing
    // fails the case. Both are equal only for the unknown code "xyz", which must leave the
    // direction alone. The direction follows the language code and not the file found: ar_EG and
    // he_IL turn the layout to the right without having a translation.
    const struct {
        const char* Name;
        const char* LanguageCode;
        const char* BiDiCode;
        TLanguageSources Sources;
        Qt::LayoutDirection Before;
        Qt::LayoutDirection After;
    } cases[] = {
        {"ar", "ar", "AUTO", {}, Qt::LeftToRight, Qt::RightToLeft},
        {"ar_EG without a file", "ar_EG", "", {}, Qt::LeftToRight, Qt::RightToLeft},
        {"de forced", "de", "rtl", {}, Qt::LeftToRight, Qt::RightToLeft},
        {"ar forced", "ar", "LTR", {}, Qt::RightToLeft, Qt::LeftToRight},
        {"unknown code leaves it", "ar", "xyz", {}, Qt::LeftToRight, Qt::LeftToRight},
        {"unknown code leaves it too", "de", "xyz", {}, Qt::RightToLeft, Qt::RightToLeft},
        {"default", "DEFAULT", "AUTO", {}, Qt::RightToLeft, Qt::LeftToRight},
        {"he_IL detected without a file",
         "AUTOMATIC",
         "AUTO",
         {{}, "", "he", "IL"},
         Qt::LeftToRight,
         Qt::RightToLeft},
        {"LANG he_IL.UTF-8",
         "AUTOMATIC",
         "AUTO",
         {{}, "he_IL.UTF-8", "", ""},
         Qt::LeftToRight,
         Qt::RightToLeft},
        {"nothing detected", "AUTOMATIC", "AUTO", {}, Qt::RightToLeft, Qt::LeftToRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The direction is application-wide and still holds the previous case's result, so it is
        // set anew before each InitLanguage.
        QGuiApplication::setLayoutDirection(c.Before);
        TLanguages languages;
        languages.InitLanguage(Folder.Path(), c.LanguageCode, c.BiDiCode, c.Sources);
        EXPECT_EQ(QGuiApplication::layoutDirection(), c.After);
    }
}

TEST_F(Languages, MenuOfAnEmptyCatalogueHoldsOnlyTheOriginal)
{
    for (const char* code : {"DEFAULT", "AUTOMATIC", "de"}) {
        SCOPED_TRACE(code);
        TLanguages languages;
        languages.InitLanguage(Folder.Path(), code, "AUTO", TLanguageSources{});
        languages.LoadLanguages(Folder.Path(), Folder.Path() + "/Flags");
        QMenu menu;
        languages.BuildLanguageMenu(&menu);
        // With the code "de" or "AUTOMATIC" the original entry stays unchecked, although the
        // original texts are shown for lack of files. The check mark tells the code in force, not
        // the text in use.
        const bool checked = std::string(code) == "DEFAULT";
        EXPECT_EQ(MenuItems(menu),
                  (std::vector<TMenuItem>{{"Original (English)", checked, false, false}}));
    }
}

TEST_F(Languages, MenuChecksTheCodeInForceAndShowsTheOtherFlags)
{
    AddProgramFile("de", LanguageHeader("German", "DE"));
    AddProgramFile("pt", LanguageHeader("Portuguese", "PT"));
    // The base name "Other" does not keep a file out of the menu, so header-only files are enough
    // for these entries.
    Folder.Write("Other.he.po", POText(LanguageHeader("Hebrew", "IL")));
    Folder.Write("Other.xx.po", POText(LanguageHeader("Broken flag", "XX")));
    Folder.Write("Other.yy.po", POText(LanguageHeader("Huge flag", "YY")));
    Folder.Write("Other.zz.po", POText(LanguageHeader("Missing flag", "ZZ")));
    // The headers give the country in capitals, while the picture names are in lower case: "IL"
    // has to lead to il.png.
    for (const char* country : {"de", "pt", "il"})
        WriteFlag(Folder.Path() + "/Flags/" + country + ".png");
    // These copies must come after the loop above, because copy_file does not create the Flags
    // folder. The two pictures are refused on loading, and their languages must still be listed,
    // just without a flag.
    std::filesystem::copy_file(Fixture("broken-flag.png"), Folder.Path() + "/Flags/xx.png");
    std::filesystem::copy_file(Fixture("huge-flag.png"), Folder.Path() + "/Flags/yy.png");

    // Languages are sorted by caption after the three fixed entries. An empty code checks
    // "Autodetect". "DE" checks German regardless of case, and that entry then shows no flag
    // although de.png exists, while the other flags stay.
    const struct {
        const char* LanguageCode;
        std::vector<TMenuItem> Items;
    } cases[] = {
        {"",
         {{"Original (English)", false, false, false},
          {"Autodetect", true, false, false},
          {"", false, false, true},
          {"Broken flag", false, false, false},
          {"German", false, true, false},
          {"Hebrew", false, true, false},
          {"Huge flag", false, false, false},
          {"Missing flag", false, false, false},
          {"Portuguese", false, true, false}}},
        {"DE",
         {{"Original (English)", false, false, false},
          {"Autodetect", false, false, false},
          {"", false, false, true},
          {"Broken flag", false, false, false},
          {"German", true, false, false},
          {"Hebrew", false, true, false},
          {"Huge flag", false, false, false},
          {"Missing flag", false, false, false},
          {"Portuguese", false, true, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.LanguageCode);
        TLanguages languages;
        languages.InitLanguage(Folder.Path(), c.LanguageCode, "AUTO", TLanguageSources{});
        languages.LoadLanguages(Folder.Path(), Folder.Path() + "/Flags");
        QMenu menu;
        languages.BuildLanguageMenu(&menu);
        EXPECT_EQ(MenuItems(menu), c.Items);
    }
}

TEST_F(Languages, ClickingAnItemOnlyRaisesTheEventWithItsCode)
{
    AddProgramFile("de", LanguageHeader("German", "DE"));
    Folder.Write("Other.he.po", POText(LanguageHeader("Hebrew", "IL")));
    TLanguages languages;
    languages.InitLanguage(Folder.Path(), "de", "AUTO", TLanguageSources{});
    languages.LoadLanguages(Folder.Path(), Folder.Path() + "/Flags");
    std::vector<std::string> selected;
    // The handler only records the code. Whatever else changes after a click would have been done
    // by TLanguages itself, which the end of this test rules out for the language code and the
    // check marks.
    languages.OnLanguageSelected = [&](const std::string& Code) { selected.push_back(Code); };
    QMenu menu;
    languages.BuildLanguageMenu(&menu);

    // The separator is triggered too. Five actions therefore lead to four recorded codes, and the
    // separator must not add an empty one.
    for (QAction* action : menu.actions())
        action->trigger();
    EXPECT_EQ(selected, (std::vector<std::string>{"DEFAULT", "AUTOMATIC", "de", "he"}));
    const QList<QAction*> actions = menu.actions();
    // Index 3 is German and index 4 Hebrew, after Original, Autodetect and the separator.
    // Triggering a checkable action normally toggles it, so this makes sure the marks still show
    // the code in force after the clicks.
    EXPECT_TRUE(actions[3]->isChecked());
    EXPECT_FALSE(actions[4]->isChecked());
    EXPECT_EQ(languages.LanguageCode(), "de");
}

TEST_F(Languages, AnotherBaseNameIsListedButNeverInstalled)
{
    // The file holds a valid translation of the probe text. If the base name were ignored,
    // msg_probe would read "Probe de", so the unchanged text at the end is a real result and not
    // just a missing entry.
    Folder.Write("Other.de.po", ProgramTranslation("de", LanguageHeader("German", "DE")));
    TLanguages languages;
    languages.InitLanguage(Folder.Path(), "de", "AUTO", TLanguageSources{});
    languages.LoadLanguages(Folder.Path(), Folder.Path() + "/Flags");
    TLanguageInfo info;
    // A fatal assertion is used because info has no meaningful content when the language is not
    // found.
    ASSERT_TRUE(languages.FindLanguage("de", info));
    EXPECT_EQ(languages.LanguageCaption(info), "German");
    EXPECT_EQ(msg_probe.Text(), "Probe");
}

TEST_F(Languages, HostileTranslationsLeaveTheOriginalTexts)
{
    // 3 << 20 is 3145728, so this single header field takes three mebibytes. The file must still
    // be read and its entry used.
    const std::string hugeHeader = "\"X-Junk: " + std::string(3 << 20, 'j') + "\\n\"\n";
    // The damage is limited to what is broken. Bad quoting or invalid UTF-8 costs the whole file,
    // whereas an entry with other conversions is dropped alone: in the %n case "Probe de" is
    // installed and the format keeps its original. In the bytes c3 28 the first announces a
    // two-byte character, but 28 cannot continue it.
    const struct {
        const char* Name;
        std::string HeaderFields;
        std::string Entries;
        const char* Probe;
        const char* Format;
    } cases[] = {
        {"broken quoting", "", "msgid \"Probe\nmsgstr \"Probe de\"\n", "Probe", "Error %d in %s"},
        {"format with %n", "",
         "#: languagestest.msg_format\nmsgid \"Error %d in %s\"\nmsgstr \"Fehler %n in %s\"\n\n"
         "msgid \"Probe\"\nmsgstr \"Probe de\"\n",
         "Probe de", "Error %d in %s"},
        {"format with more conversions", "",
         "#: languagestest.msg_format\nmsgid \"Error %d in %s\"\nmsgstr \"Fehler %s%s%s%s\"\n",
         "Probe", "Error %d in %s"},
        {"invalid UTF-8", "", "msgid \"Probe\"\nmsgstr \"Probe \xc3\x28\"\n", "Probe",
         "Error %d in %s"},
        {"huge header", hugeHeader, "msgid \"Probe\"\nmsgstr \"Probe de\"\n", "Probe de",
         "Error %d in %s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same file name is written again for each case, so only the current content is in the
        // folder when InitLanguage runs.
        Folder.Write(ExeBaseName() + ".de.po", POText(c.HeaderFields, c.Entries));
        TLanguages languages;
        languages.InitLanguage(Folder.Path(), "de", "AUTO", TLanguageSources{});
        EXPECT_EQ(msg_probe.Text(), c.Probe);
        EXPECT_EQ(msg_format.Text(), c.Format);
    }
}

// Flags up to 256 px a side are kept as they are, larger ones scaled to fit the menu's flag
// size (16 here); only a declared size over 4096 a side, a broken picture or anything but a
// regular file is refused.
TEST(LoadPictureFromFile, ScalesLargeFlagsAndRefusesOnlyFarTooLargeOnes)
{
    TTempFolder folder;
    // The longer side becomes 16 and the other keeps the proportion, rounded down: 600 by 400
    // gives 16 * 400 / 600 = 10.67, so 10. For 4096 by 2 the result would be 0, and it is raised
    // to 1 so that the picture does not become empty.
    const struct {
        const char* Name;
        QSize Written; // a picture of this size, or none for the fixture or special file
        QSize Loaded; // empty when refused
    } cases[] = {
        {"small", {20, 14}, {20, 14}},           {"256 a side", {256, 256}, {256, 256}},
        {"wide", {600, 400}, {16, 10}},          {"tall", {300, 1200}, {4, 16}},
        {"4096 a side", {4096, 4096}, {16, 16}}, {"a line of 4096", {4096, 2}, {16, 1}},
        {"4097 wide", {4097, 10}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string name = folder.Path() + "/" + c.Name + ".png";
        WriteFlag(name, c.Written);
        // The size of 3 by 3 occurs nowhere among the expected results, so it shows whether a
        // refused file left the caller's picture untouched.
        QImage picture(3, 3, QImage::Format_RGB32);
        EXPECT_EQ(LoadPictureFromFile(picture, name, 16), !c.Loaded.isEmpty());
        EXPECT_EQ(picture.size(), c.Loaded.isEmpty() ? QSize(3, 3) : c.Loaded);
    }

    std::vector<std::string> refused{Fixture("huge-flag.png"), Fixture("broken-flag.png"),
                                     folder.Path() + "/none.png"};
    for (const TSpecialFile& special : SpecialFiles) {
        // The index is computed from the element's address, which works only while the loop
        // variable is a reference into SpecialFiles. It gives every special file a path of its
        // own.
        refused.push_back(folder.Path() + "/special" + std::to_string(&special - SpecialFiles) +
                          ".png");
        special.Make(refused.back());
    }
    // Refusal has to mean two things here: the function returns false, and the picture passed in
    // keeps its old content.
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        QImage untouched(3, 3, QImage::Format_RGB32);
        EXPECT_FALSE(LoadPictureFromFile(untouched, name, 16));
        EXPECT_EQ(untouched.size(), QSize(3, 3));
    }
}

// A large flag of any PNG kind looks scaled as it looks in full: fine stripes of two colours
// become their mix, a plain field keeps its colour; no black-and-white dither.
TEST(LoadPictureFromFile, ScalesFlagsOfEveryPNGKindAsTheyLook)
{
    TTempFolder folder;
    const QColor red(255, 0, 0), white(255, 255, 255), black(0, 0, 0);
    // Stripe1 and Stripe2 alternate in the upper half and Field fills the lower half. Field equals
    // one of the stripe colours in each case, so two colours suffice for the 1-bit and palette
    // formats.
    const struct {
        const char* Name;
        QImage::Format Format;
        QColor Stripe1, Stripe2, Field;
    } cases[] = {
        {"1-bit, two colours", QImage::Format_Mono, red, white, red},
        {"palette", QImage::Format_Indexed8, red, white, red},
        {"8-bit grey", QImage::Format_Grayscale8, black, white, black},
        {"16-bit grey", QImage::Format_Grayscale16, black, white, white},
        {"16-bit colour", QImage::Format_RGBA64, red, white, red},
        {"8-bit colour", QImage::Format_RGB32, red, white, red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The top half stripes of one pixel, the bottom half a plain field.
        QImage full(600, 400, QImage::Format_RGB32);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x)
                full.setPixelColor(x, y, y >= 200 ? c.Field : y % 2 == 0 ? c.Stripe1 : c.Stripe2);
        // The formats with a colour table get exactly the two stripe colours. Without that table a
        // 1-bit image would become black and white, and the red of the test picture would be lost
        // before the loader sees it.
        QImage written = c.Format == QImage::Format_Mono || c.Format == QImage::Format_Indexed8
            ? full.convertToFormat(c.Format, {c.Stripe1.rgb(), c.Stripe2.rgb()},
                                   Qt::ThresholdDither)
            : full.convertToFormat(c.Format);
        const std::string name = folder.Path() + "/" + c.Name + ".png";
        ASSERT_TRUE(written.save(QString::fromStdString(name), "PNG"));

        QImage picture;
        ASSERT_TRUE(LoadPictureFromFile(picture, name, 16));
        ASSERT_EQ(picture.size(), QSize(16, 10));
        // Red and white give (255, 127, 127), black and white give (127, 127, 127).
        const QColor mix((c.Stripe1.red() + c.Stripe2.red()) / 2,
                         (c.Stripe1.green() + c.Stripe2.green()) / 2,
                         (c.Stripe1.blue() + c.Stripe2.blue()) / 2);
        // The 400 rows shrink to 10, so one row of the result stands for 40 source rows, 20 of
        // each stripe. Rows 0 to 4 come from the stripes and rows 5 to 9 from the field. Rows 2
        // and 8 lie well away from the border between them.
        for (const auto& [point, expected] :
             {std::pair{QPoint(8, 2), mix}, std::pair{QPoint(8, 8), c.Field}}) {
            const QColor seen = picture.pixelColor(point);
            // The tolerance of 24 leaves room for rounding and filtering, but an unmixed stripe is
            // still caught: its green would be 0 or 255 instead of about 127.
            EXPECT_NEAR(seen.red(), expected.red(), 24) << "at " << point.y();
            EXPECT_NEAR(seen.green(), expected.green(), 24) << "at " << point.y();
            EXPECT_NEAR(seen.blue(), expected.blue(), 24) << "at " << point.y();
        }
    }
}

// Captions are cut by length already; wide letters must not make the menu as wide as a screen
// either. A caption of ordinary width stays whole.
TEST_F(Languages, MenuCaptionsAreElidedToASensibleWidth)
{
    // Wide letters, a name in two parts and a long run of narrow letters must be shortened, while
    // the ordinary name must come through unchanged. The first letters W, M, P and i differ from
    // each other and from those of "Original" and "Autodetect", since the search below goes by
    // them.
    const struct {
        const char* Code;
        std::string Name;
        bool Whole;
    } cases[] = {
        {"aa", std::string(200, 'W'), false},
        {"bb", std::string(150, 'M') + " - " + std::string(40, 'W'), false},
        {"cc", "Portuguese (Brazil) - Portugu\xc3\xaas (Brasil)", true},
        {"dd", std::string(300, 'i'), false},
    };
    for (const auto& c : cases)
        AddProgramFile(c.Code, LanguageHeader(c.Name, ""));
    TLanguages languages;
    languages.InitLanguage(Folder.Path(), "DEFAULT", "AUTO", TLanguageSources{});
    languages.LoadLanguages(Folder.Path(), Folder.Path() + "/Flags");
    QMenu menu;
    languages.BuildLanguageMenu(&menu);
    const QFontMetrics metrics(menu.font());
    // The limit is measured in average characters of the menu's own font, so the test does not
    // depend on the font or the screen resolution.
    const int sensible = 48 * metrics.averageCharWidth();
    const QList<QAction*> items = menu.actions();
    // The three extra items are the original, the automatic choice and the separator.
    ASSERT_EQ(items.size(), 3 + static_cast<int>(std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // Each name starts with a letter of its own.
        const auto item = std::find_if(items.begin(), items.end(), [&](QAction* A) {
            return A->text().startsWith(QChar(c.Name.front()));
        });
        ASSERT_NE(item, items.end());
        const QString caption = (*item)->text();
        EXPECT_LE(metrics.horizontalAdvance(caption), sensible);
        EXPECT_EQ(caption == QString::fromStdString(c.Name), c.Whole) << caption.toStdString();
        // U+2026 is the single ellipsis character. A shortened caption must end with it, and a
        // whole one must not.
        EXPECT_EQ(caption.endsWith(QChar(0x2026)), !c.Whole);
    }
    // The additional 30 average characters leave room for what the style puts around a caption,
    // such as the check mark, the icon and the margins.
    EXPECT_LE(menu.sizeHint().width(), sensible + 30 * metrics.averageCharWidth());
}

TEST_F(Languages, MenuShowsALargeFlagAtTheMenusIconSize)
{
    AddProgramFile("de", LanguageHeader("German", "DE"));
    WriteFlag(Folder.Path() + "/Flags/de.png", QSize(1200, 800));
    TLanguages languages;
    // "DEFAULT" keeps German unchecked. A checked language shows no flag, so with "de" there would
    // be no icon to measure.
    languages.InitLanguage(Folder.Path(), "DEFAULT", "AUTO", TLanguageSources{});
    languages.LoadLanguages(Folder.Path(), Folder.Path() + "/Flags");
    QMenu menu;
    languages.BuildLanguageMenu(&menu);
    // The icon size depends on the style in use, so it is asked for instead of being assumed.
    const int side = menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu);
    ASSERT_EQ(menu.actions().size(), 4);
    const QList<QSize> sizes = menu.actions()[3]->icon().availableSizes();
    ASSERT_EQ(sizes.size(), 1);
    // A single available size shows that the icon holds just the scaled picture. At a side of 16,
    // the picture of 1200 by 800 becomes 16 by 10, with the same rounding down as in the loader's
    // test.
    EXPECT_EQ(sizes[0], QSize(side, side * 2 / 3));
}

TEST(ShippedTranslations, TranslateTheProgramAndThePlatformTexts)
{
    const std::string source = ShippedLanguagesFolder();
    TLanguageCatalogue catalogue;
    catalogue.LoadLanguages(source, source + "/Flags");
    // The count is exact and the captions are compared by position, so adding a language to the
    // shipped folder requires a change here. The assertion is fatal because the items are indexed
    // next.
    ASSERT_EQ(catalogue.Items().size(), 2u);
    EXPECT_EQ(LanguageCaption(catalogue.Items()[0]), "German - Deutsch");
    EXPECT_EQ(LanguageCaption(catalogue.Items()[1]), "Hebrew - עברית");
    for (const TLanguageInfo& info : catalogue.Items()) {
        SCOPED_TRACE(info.Code);
        QImage flag;
        // No size is passed, so the shipped flags have to load with the function's default limit.
        EXPECT_TRUE(LoadPictureFromFile(flag, info.FlagFile));
        EXPECT_FALSE(info.Header.Translators.empty());
        EXPECT_FALSE(info.Header.CountryName.empty());
    }
}
