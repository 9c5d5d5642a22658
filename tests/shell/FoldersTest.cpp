/*
 * Checks how the text of Storage.ini selects the folder for the settings. A fixture test writes
 * that file into a temporary program folder, calls ChooseFolder and then reads StorageLocation and
 * StorageFolder, which report the result of the latest call until TearDown clears it. The location
 * tells which kind of folder was asked for and the folder tells what came of it, so the two can
 * disagree after a fallback. The last two tests need no fixture, as they call the keyword mapping
 * and the executable's folder directly.
 */
#include "shell/MyFolders.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class StorageFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both variables have to point into the temporary home before ChooseFolder runs; otherwise
        // the documents folder would depend on the user-dirs.dirs of whoever runs the tests.
        setenv("HOME", Home.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (Home.Path() + "/.config").c_str(), 1);
    }
    void TearDown() override { ClearFolders(); }

    // True means that Storage.ini was found, not that its folder could be used: an empty file and
    // a rejected path give true as well.
    bool ChooseFolder() { return SetupFoldersAt(Program.Path(), "Storage.ini", "qelvo", "Tavrin"); }

    // Two separate folders, so that an expected path shows whether it came from the program or
    // from the home.
    TTempFolder Program;
    TTempFolder Home;
};

TEST_F(StorageFolderTest, NoStorageFileMeansTheProgramFolder)
{
    EXPECT_FALSE(ChooseFolder());
    EXPECT_EQ(StorageLocation(), slProgramFolder);
    EXPECT_EQ(StorageFolder(), Program.Path() + "/");
}

TEST_F(StorageFolderTest, EmptyStorageFileBehavesLikeAMissingOne)
{
    // The return value is all that sets this case apart from a missing file; location and folder
    // are the same.
    Program.Write("Storage.ini", "");
    EXPECT_TRUE(ChooseFolder());
    EXPECT_EQ(StorageLocation(), slProgramFolder);
    EXPECT_EQ(StorageFolder(), Program.Path() + "/");
}

TEST_F(StorageFolderTest, UserKeywordInAnyCaseGivesTheDocumentsFolderWithVendorAndProduct)
{
    // No user-dirs.dirs exists in this home, so the folder falls back to Documents below HOME.
    Program.Write("Storage.ini", "#user#");
    ChooseFolder();
    EXPECT_EQ(StorageLocation(), slCurrentUser);
    EXPECT_EQ(StorageFolder(), Home.Path() + "/Documents/qelvo/Tavrin/");
    EXPECT_FALSE(Home.Exists("Documents")) << "nothing is created at start-up";
}

TEST_F(StorageFolderTest, UserKeywordFollowsTheXdgDocumentsDirectory)
{
    // The comment line is skipped and $HOME is expanded, so "$HOME/Dokumente" takes the place of
    // Documents, while vendor and product are still appended.
    Home.Write(".config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    Program.Write("Storage.ini", "#USER#");
    ChooseFolder();
    EXPECT_EQ(StorageFolder(), Home.Path() + "/Dokumente/qelvo/Tavrin/");
}

TEST_F(StorageFolderTest, UserDirsPathWithAControlCharacterMeansTheHomeDocumentsFolder)
{
    Program.Write("Storage.ini", "#USER#");
    // The length 11 keeps the NUL and the "x" after it in the string; without it the text would
    // end at "$HOME/Dok". The last path has no control character but is relative, and it is
    // refused too.
    for (const std::string& path :
         {std::string("$HOME/Dok\0x", 11), std::string("$HOME/Dok\rx"), std::string("Dok")}) {
        SCOPED_TRACE(::testing::PrintToString(path));
        Home.Write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + path + "\"\n");
        ChooseFolder();
        EXPECT_EQ(StorageFolder(), Home.Path() + "/Documents/qelvo/Tavrin/");
    }
}

TEST_F(StorageFolderTest, AllUsersFallsBackToTheProgramFolder)
{
    Program.Write("Storage.ini", "#All#");
    ChooseFolder();
    // The location still reports the keyword, although the folder is the program's.
    EXPECT_EQ(StorageLocation(), slAllUsers);
    EXPECT_EQ(StorageFolder(), Program.Path() + "/");
}

TEST_F(StorageFolderTest, KeywordsAreComparedWholeWithoutTrimming)
{
    // A single space is enough to turn a keyword into a custom folder name, so "#ALL# " becomes
    // "#ALL# /". A byte-order mark is dropped, but the space behind it stays.
    const struct {
        std::string Content, Folder;
    } cases[] = {
        {"#ALL# ", "#ALL# /"},
        {" #USER#", " #USER#/"},
        {"\xEF\xBB\xBF #USER#", " #USER#/"},
        {"#\xC3\x9CSER#", "#\xC3\x9CSER#/"}, // only A-Z ignore case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Content);
        Program.Write("Storage.ini", c.Content);
        ChooseFolder();
        EXPECT_EQ(StorageLocation(), slCustomFolder);
        EXPECT_EQ(StorageFolder(), c.Folder);
    }
}

// The system takes a path up to its first NUL: "<dir>/nul/target.ini\0junk" would make
// target.ini the settings file. Any control character sends the settings to the program folder,
// as a special folder that cannot be found does.
TEST_F(StorageFolderTest, CustomFolderWithAControlCharacterFallsBackToTheProgramFolder)
{
    // The target really exists as a folder, so a path cut off at the NUL would name something
    // usable and not fail by chance.
    const std::string target = Home.MakeFolder("nul/target.ini");
    // A carriage return counts as part of a line break only directly before a line feed: of
    // "\r\r\n" the last two characters go and the first "\r" remains, which rejects the path.
    for (const std::string& content :
         {target + std::string("\0junk", 5), target + "\r", target + "\r\r\n",
          "\xEF\xBB\xBF" + target + "\r", std::string("/data/a\tb"), std::string("/data/\x1b[31m"),
          std::string("/data/\x7f")}) {
        SCOPED_TRACE(::testing::PrintToString(content));
        Program.Write("Storage.ini", content);
        EXPECT_TRUE(ChooseFolder());
        EXPECT_EQ(StorageLocation(), slCustomFolder);
        EXPECT_EQ(StorageFolder(), Program.Path() + "/");
    }
}

// What a text editor writes: a byte-order mark before the text, a line break after it. Only
// the first line counts.
TEST_F(StorageFolderTest, AByteOrderMarkAndTheLineBreakAfterTheFirstLineAreLeftOut)
{
    const std::string documents = Home.Path() + "/Documents/qelvo/Tavrin/";
    const std::string program = Program.Path() + "/";
    // The last three cases have an empty first line and so act like an empty file; in "\r\n#USER#"
    // the keyword on the second line is not considered.
    const struct {
        std::string Content;
        TStorageLocation Location;
        std::string Folder;
    } cases[] = {
        {"\xEF\xBB\xBF#USER#", slCurrentUser, documents},
        {"#USER#\n", slCurrentUser, documents},
        {"#user#\r\n", slCurrentUser, documents},
        {"\xEF\xBB\xBF#USER#\r\n", slCurrentUser, documents},
        {"#USER#\nsecond line\n", slCurrentUser, documents},
        {"#ALL#\n", slAllUsers, program},
        {"/data/colours\n", slCustomFolder, "/data/colours/"},
        {"\xEF\xBB\xBF/data/colours\r\n/elsewhere\r\n", slCustomFolder, "/data/colours/"},
        {"\xEF\xBB\xBF", slProgramFolder, program},
        {"\r\n#USER#", slProgramFolder, program},
        {"\n", slProgramFolder, program},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Content));
        Program.Write("Storage.ini", c.Content);
        EXPECT_TRUE(ChooseFolder());
        EXPECT_EQ(StorageLocation(), c.Location);
        EXPECT_EQ(StorageFolder(), c.Folder);
    }
}

TEST_F(StorageFolderTest, CustomFolderGetsATrailingDelimiterAndNoSubfolders)
{
    Program.Write("Storage.ini", "/data/colours");
    ChooseFolder();
    // Vendor and product are added for the user keyword only; a custom folder is taken as the
    // complete path, and a delimiter already there is not doubled.
    EXPECT_EQ(StorageFolder(), "/data/colours/");
    Program.Write("Storage.ini", "/data/colours/");
    ChooseFolder();
    EXPECT_EQ(StorageFolder(), "/data/colours/");
}

TEST_F(StorageFolderTest, RelativeCustomFolderIsKeptAsWritten)
{
    Program.Write("Storage.ini", "Data");
    ChooseFolder();
    EXPECT_EQ(StorageLocation(), slCustomFolder);
    // The path is not joined to the program folder, so what "Data/" refers to depends on the
    // current directory.
    EXPECT_EQ(StorageFolder(), "Data/");
}

TEST(StorageLocationFromText, MapsTheKeywords)
{
    EXPECT_EQ(StorageLocationFromText(""), slProgramFolder);
    EXPECT_EQ(StorageLocationFromText("#ALL#"), slAllUsers);
    EXPECT_EQ(StorageLocationFromText("#aLl#"), slAllUsers);
    EXPECT_EQ(StorageLocationFromText("#USER#"), slCurrentUser);
    // A keyword has to match as a whole: one extra letter makes the text a custom folder.
    EXPECT_EQ(StorageLocationFromText("#USERS#"), slCustomFolder);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable)
{
    const std::string folder = ProgramFolder();
    // Stops the test here when the result is empty, because back() on an empty string is
    // undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder));
}

} // namespace
