/*
 * Checks how TSettings reads and writes Settings.ini and how TIniFile parses and prints its text.
 * Most tests put a file into the fixture's folder, take settings from Loaded(), and then look at
 * the fields or call TrySave and compare the bytes on disk. Failing saves are provoked by a
 * regular file in the folder's path and by a mounted tmpfs that is full or read-only. The IniFile
 * tests at the end work on strings alone and need no folder.
 */
#include "shell/IniFile.h"
#include "shell/MyFolders.h"
#include "shell/MySettings.h"

#include "SettingsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>

namespace {

TEST_F(SettingsFileTest, MissingFileKeepsTheDefaultsAndSaveWritesThemByteForByte)
{
    TSettings settings = Loaded();
    ExpectDefaults(settings);
    ASSERT_TRUE(settings.TrySave());
    EXPECT_EQ(Folder.Read("Settings.ini"), DefaultFile);
}

TEST_F(SettingsFileTest, ReadsEachKeyByItsRule)
{
    const struct {
        const char* Name;
        // Holds the lines below the section header; the loop puts "[General]" in front.
        std::string Body;
        // std::function lets lambdas of different types share one array.
        std::function<void(const TSettings&)> Check;
    } cases[] = {
        {"spot size outside the list", "PickerSpotSize=4\r\n",
         [](const TSettings& s) { ExpectDefaults(s); }},
        {"spot size in the list", "PickerSpotSize=$9\r\n",
         [](const TSettings& s) { EXPECT_EQ(s.PickerSpotSize, 9); }},
        {"boolean yes is false", "HideOnPick=yes\r\n",
         [](const TSettings& s) { EXPECT_FALSE(s.HideOnPick); }},
        {"boolean 1abc is true", "HideOnPick=1abc\r\n",
         [](const TSettings& s) { EXPECT_TRUE(s.HideOnPick); }},
        {"empty boolean keeps the default", "HideOnPick=\r\nWebColorWithHash=\r\n",
         [](const TSettings& s) { ExpectDefaults(s); }},
        {"boolean 0 clears", "WebColorWithHash=0\r\n",
         [](const TSettings& s) { EXPECT_FALSE(s.WebColorWithHash); }},
        {"hex colour", "SelectedColor=$FF\r\n",
         [](const TSettings& s) { EXPECT_EQ(s.SelectedColor, 0xFFu); }},
        {"unreadable colour keeps white", "SelectedColor=red\r\n",
         [](const TSettings& s) { EXPECT_EQ(s.SelectedColor, 0xFFFFFFu); }},
        {"format keeps the low byte", "ColorToClipboardFormat=258\r\n",
         [](const TSettings& s) { EXPECT_EQ(s.ColorToClipboardFormat, 2); }},
        {"unknown format is kept", "ColorToClipboardFormat=10\r\n",
         [](const TSettings& s) { EXPECT_EQ(s.ColorToClipboardFormat, 10); }},
        {"names ignore case", "hideonpick=1\r\nLANGUAGECODE=de\r\n",
         [](const TSettings& s) {
             EXPECT_TRUE(s.HideOnPick);
             EXPECT_EQ(s.LanguageCode, "de");
         }},
        {"strings as they are", "LanguageCode=pt_BR\r\nBiDiCode=RTL\r\n",
         [](const TSettings& s) {
             EXPECT_EQ(s.LanguageCode, "pt_BR");
             EXPECT_EQ(s.BiDiCode, "RTL");
         }},
        {"strings keep their blanks", "LanguageCode=\tde \r\nBiDiCode=  x y  \r\n",
         [](const TSettings& s) {
             EXPECT_EQ(s.LanguageCode, "\tde ");
             EXPECT_EQ(s.BiDiCode, "  x y  ");
         }},
        {"numbers and Booleans are read without blanks",
         "PickerSpotSize= 9 \t\r\nSelectedColor =\t$FF \r\nHideOnPick= 1 "
         "\r\nWebColorWithHash=\t0\r\n",
         [](const TSettings& s) {
             EXPECT_EQ(s.PickerSpotSize, 9);
             EXPECT_EQ(s.SelectedColor, 0xFFu);
             EXPECT_TRUE(s.HideOnPick);
             EXPECT_FALSE(s.WebColorWithHash);
         }},
    };
    // Each round overwrites the file and loads it afresh, so no case sees the values of the one
    // before. Numbers may be decimal or hexadecimal after a $, and a format is cut to its low
    // byte: 258 is 256 + 2 and reads as 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Folder.Write("Settings.ini", "[General]\r\n" + c.Body);
        c.Check(Loaded());
    }
}

TEST_F(SettingsFileTest, SectionNameIgnoresCaseAndLineEndsMayBeLF)
{
    Folder.Write("Settings.ini", "[general]\nSelectedColor=255\nColorToClipboard=1\n");
    const TSettings settings = Loaded();
    EXPECT_EQ(settings.SelectedColor, 255u);
    EXPECT_TRUE(settings.ColorToClipboard);
}

// Saving builds the file from the known settings instead of patching the old text, so a user's own
// keys and sections do not survive. The colour -1 must come back as -1, not as a large unsigned
// number.
TEST_F(SettingsFileTest, UnknownKeysAndSectionsAreDroppedAndBiDiCodeIsWrittenBack)
{
    Folder.Write("Settings.ini",
                 "; my notes\r\n[General]\r\nFoo=1\r\nBiDiCode=xyz\r\nSelectedColor=-1\r\n"
                 "[Mine]\r\nBar=2\r\n");
    TSettings settings = Loaded();
    EXPECT_EQ(settings.BiDiCode, "xyz");
    ASSERT_TRUE(settings.TrySave());
    const std::string saved = Folder.Read("Settings.ini");
    EXPECT_EQ(saved.find("Foo"), std::string::npos);
    EXPECT_EQ(saved.find("Mine"), std::string::npos);
    // The leading line break ties the match to a whole line, so a longer key that ends in the same
    // name cannot satisfy it.
    EXPECT_NE(saved.find("\r\nBiDiCode=xyz\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nSelectedColor=-1\r\n"), std::string::npos);
}

TEST_F(SettingsFileTest, StoredSettingsComeBackAsTheyWereWritten)
{
    // Texts keep their blanks through a load and a save, while numbers are written anew from their
    // value: " 5 " comes back as "5". The byte-order mark must not hide the [General] header, or
    // the 255 below it would be lost.
    const struct {
        const char* Name;
        std::string File;
        std::string Saved;
    } cases[] = {
        {"byte-order mark before [General]",
         "\xEF\xBB\xBF[General]\r\nSelectedColor=255\r\nBiDiCode=RTL\r\n",
         DefaultFileWith({{"SelectedColor", "255"}, {"BiDiCode", "RTL"}})},
        {"blanks around texts", "[General]\r\nLanguageCode= de\r\nBiDiCode=  x y  \r\n",
         DefaultFileWith({{"LanguageCode", " de"}, {"BiDiCode", "  x y  "}})},
        {"blanks around numbers", "[General]\nPickerSpotSize= 5 \nColorToClipboard= 1\n",
         DefaultFileWith({{"PickerSpotSize", "5"}, {"ColorToClipboard", "1"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Folder.Write("Settings.ini", c.File);
        ASSERT_TRUE(Loaded().TrySave());
        EXPECT_EQ(Folder.Read("Settings.ini"), c.Saved);
    }
}

// The code is cut at its first line break and leaves "x". Written whole, it would add a
// PickerSpotSize line and a [Junk] section to the file.
TEST_F(SettingsFileTest, ACodeWithLineBreaksIsSavedAsOneLine)
{
    TSettings settings = Loaded();
    settings.LanguageCode = "x\r\nPickerSpotSize=9\r\n[Junk]";
    ASSERT_TRUE(settings.TrySave());
    EXPECT_EQ(Folder.Read("Settings.ini"), DefaultFileWith({{"LanguageCode", "x"}}));
}

TEST_F(SettingsFileTest, SetDefaultsLeavesBiDiCode)
{
    TSettings settings;
    settings.BiDiCode = "RTL";
    settings.SetDefaults();
    EXPECT_EQ(settings.BiDiCode, "RTL");
}

// A field added to the settings needs a line here too, otherwise this test cannot tell whether
// SetDefaults resets it.
TEST_F(SettingsFileTest, SetDefaultsBringsBackEveryOtherDefault)
{
    TSettings settings;
    settings.SelectedColor = 0x123456;
    settings.HideOnPick = true;
    settings.ColorToClipboard = true;
    settings.ColorToClipboardFormat = 11;
    settings.WebColorWithHash = false;
    settings.LanguageCode = "de";
    settings.PickerSpotSize = 9;
    settings.SetDefaults();
    ExpectDefaults(settings);
}

TEST_F(SettingsFileTest, SaveCreatesTheMissingFoldersAndLeavesNoTemporaryFile)
{
    // Neither "deep" nor "er" exists yet, so the save has to create both levels.
    UseStorageFolder(Folder.Path() + "/deep/er");
    TSettings settings = Loaded();
    settings.SelectedColor = 0x0080FF;
    ASSERT_TRUE(settings.TrySave());
    // 0x0080FF is 128 × 256 + 255 = 33023; colours are written in decimal even though $ values can
    // be read.
    EXPECT_NE(Folder.Read("deep/er/Settings.ini").find("SelectedColor=33023\r\n"),
              std::string::npos);
    // One entry means Settings.ini alone; a temporary file that was not renamed or removed would
    // make it two.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(Folder.Path() + "/deep/er"))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// No folder can be created beneath a regular file, so TrySave has to report the failure through
// its result.
TEST_F(SettingsFileTest, SaveBelowARegularFileFails)
{
    Folder.Write("plain-file", "x");
    UseStorageFolder(Folder.Path() + "/plain-file/sub");
    TSettings settings = Loaded();
    EXPECT_FALSE(settings.TrySave());
}

// A small file system of its own, so that "disk full" and "read-only" really happen.
class MountedSettingsTest : public SettingsFileTest {
protected:
    void SetUp() override
    {
        MountPoint = Folder.Path() + "/mnt";
        std::filesystem::create_directory(MountPoint);
        // Mounting needs privileges that many test environments lack, so a refusal skips the test
        // instead of failing it. The skip leaves SetUp at once, with Mounted still false.
        if (mount("tmpfs", MountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        Mounted = true;
        UseStorageFolder(MountPoint);
        Previous = DefaultFile;
        // The previous file differs from the defaults in its colour, 255 in place of the eight
        // digits 16777215, so a save that wrote plain defaults over it would be noticed.
        Previous.replace(Previous.find("16777215"), 8, "255");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the test body runs.
        std::ofstream(MountPoint + "/Settings.ini", std::ios::binary) << Previous;
    }
    void TearDown() override
    {
        // TearDown also runs after a skip, when there is nothing to unmount. The unmount comes
        // before the base class's TearDown because a mount point in use cannot be removed;
        // MNT_DETACH lets it succeed even if a file there is still open.
        if (Mounted)
            umount2(MountPoint.c_str(), MNT_DETACH);
        SettingsFileTest::TearDown();
    }

    void ExpectPreviousFileIntactAndNoLeftovers()
    {
        EXPECT_EQ(TTempFolder::ReadFile(MountPoint + "/Settings.ini"), Previous);
        // "filler" is allowed because the full-disk test leaves it there; another name would be a
        // temporary file of the failed save.
        for (const auto& entry : std::filesystem::directory_iterator(MountPoint))
            EXPECT_TRUE(entry.path().filename() == "Settings.ini" ||
                        entry.path().filename() == "filler")
                << "left behind: " << entry.path();
    }

    std::string MountPoint;
    std::string Previous;
    bool Mounted = false;
};

TEST_F(MountedSettingsTest, FullDiskFailsAndKeepsThePreviousFile)
{
    {
        // Writes blocks until the file system refuses one. At 64k it holds at most sixteen blocks
        // of 4096 bytes, so the loop ends quickly. The inner scope closes the stream before the
        // save is tried.
        std::ofstream filler(MountPoint + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()))
            ;
    }
    TSettings settings = Loaded();
    settings.SelectedColor = 0x123456;
    EXPECT_FALSE(settings.TrySave());
    ExpectPreviousFileIntactAndNoLeftovers();
}

TEST_F(MountedSettingsTest, ReadOnlyFileSystemFailsAndKeepsThePreviousFile)
{
    // A remount keeps the files, so the Settings.ini written by SetUp is still there to be read
    // and compared. Mounting read-only from the start would have stopped SetUp from writing it.
    ASSERT_EQ(mount("tmpfs", MountPoint.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
        << std::strerror(errno);
    TSettings settings = Loaded();
    settings.SelectedColor = 0x123456;
    EXPECT_FALSE(settings.TrySave());
    ExpectPreviousFileIntactAndNoLeftovers();
}

// "[ a ]" is trimmed and matches "[A]" without regard to case, so "new" joins the first section.
// "KEY=two" loses to the earlier "key", and the text keeps the spelling met first. Blanks around
// names go, but those in the value " one \t" stay.
TEST(IniFile, KeepsTheFirstOfTwoEqualKeysTrimsNamesAndKeepsValuesExactly)
{
    const TIniFile ini = TIniFile::Parse("[A]\r\n key = one \t\r\nKEY=two\r\n[ a ]\r\nnew=3\r\n");
    EXPECT_EQ(ini.ReadString("a", "Key").value_or("?"), " one \t");
    EXPECT_EQ(ini.ReadString("A", "NEW").value_or("?"), "3");
    EXPECT_FALSE(ini.ReadString("B", "key").has_value());
    EXPECT_EQ(ini.Text(), "[A]\r\nkey= one \t\r\nnew=3\r\n");
}

// Section, key and value are each cut at the first CR or LF. "General\r\n[Junk]" therefore becomes
// "General", and the second write lands in the same section instead of opening another.
TEST(IniFile, NeverWritesALineBreakInsideANameOrValue)
{
    for (const char* value :
         {"x\r\nPickerSpotSize=9\r\n[Junk]", "x\rPickerSpotSize=9", "x\nPickerSpotSize=9"}) {
        // PrintToString shows the line breaks as escapes, which keeps the trace on one line and
        // tells the three values apart.
        SCOPED_TRACE(::testing::PrintToString(std::string(value)));
        TIniFile ini;
        ini.WriteString("General\r\n[Junk]", "LanguageCode\nJunk", value);
        ini.WriteString("General", "PickerSpotSize", "1");
        EXPECT_EQ(ini.Text(), "[General]\r\nLanguageCode=x\r\nPickerSpotSize=1\r\n");
    }
}

} // namespace
