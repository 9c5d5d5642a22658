// Where and how the save writes Settings.ini: through links, keeping mode and owner, never over
// anything it would not read or the user may not write, in place where no temporary file can
// be made, and without temporary files of earlier saves left behind.
#include "SettingsFixture.h"

#include "base/FileBytes.h"
#include "shell/FileSave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string StoredFile = DefaultFileWith({{"SelectedColor", "255"}});
const std::string SavedFile = DefaultFileWith({{"SelectedColor", "33023"}});

// What the test can see of a path without following it: its kind, its link text, its bytes.
std::string Describe(const std::string& Path)
{
    struct stat status;
    if (lstat(Path.c_str(), &status) != 0)
        return "missing";
    if (S_ISLNK(status.st_mode))
        return "link to " + fs::read_symlink(Path).string();
    if (S_ISREG(status.st_mode))
        return "file of " + std::to_string(status.st_size) +
            " bytes: " + TTempFolder::ReadFile(Path).substr(0, 40);
    return S_ISFIFO(status.st_mode) ? "FIFO" : S_ISDIR(status.st_mode) ? "folder" : "other";
}

std::vector<std::string> Names(const std::string& Folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsSaveTest : public SettingsFileTest {
protected:
    std::string SettingsPath() const { return Folder.Path() + "/Settings.ini"; }

    // Loads, changes the colour to 0x0080FF (33023) and saves.
    bool LoadChangeAndSave()
    {
        TSettings settings = Loaded();
        settings.SelectedColor = 0x0080FF;
        return settings.TrySave();
    }

    TTempFolder Other;
};

TEST_F(SettingsSaveTest, AnythingButARegularFileWithinTheLimitReadsAsDefaultsAndIsLeftAlone)
{
    const std::string path = SettingsPath();
    const struct {
        const char* Name;
        std::function<void()> Make;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
        {"link to a FIFO elsewhere",
         [&] {
             ASSERT_EQ(mkfifo((Other.Path() + "/fifo").c_str(), 0644), 0);
             fs::create_symlink(Other.Path() + "/fifo", path);
         }},
        {"folder", [&] { fs::create_directory(path); }},
        {"file over the limit",
         [&] { Folder.Write("Settings.ini", StoredFile + std::string(SettingsFileLimit, ';')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(path);
        c.Make();
        const std::string before = Describe(path);
        TSettings settings = Loaded();
        ExpectDefaults(settings);
        settings.SelectedColor = 0x0080FF;
        EXPECT_FALSE(settings.TrySave());
        EXPECT_EQ(Describe(path), before);
        EXPECT_EQ(Names(Folder.Path()), std::vector<std::string>{"Settings.ini"});
    }
    struct stat status;
    ASSERT_EQ(stat("/dev/zero", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(SettingsSaveTest, SaveWritesThroughLinksToTheTargetInTheTargetsFolder)
{
    const std::string target = Other.Path() + "/real.ini";
    const struct {
        const char* Name;
        std::string Link; // the text of Settings.ini's link
        std::string SecondLink; // a link in Other, empty for none
        bool TargetExists;
    } cases[] = {
        {"absolute link", target, "", true},
        {"relative link", "../" + fs::path(Other.Path()).filename().string() + "/real.ini", "",
         true},
        {"chain of two links", Other.Path() + "/second.ini", "real.ini", true},
        {"dangling link", target, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(SettingsPath());
        for (const std::string& name : Names(Other.Path()))
            fs::remove(Other.Path() + "/" + name);
        if (c.TargetExists)
            Other.Write("real.ini", StoredFile);
        if (!c.SecondLink.empty())
            fs::create_symlink(c.SecondLink, Other.Path() + "/second.ini");
        fs::create_symlink(c.Link, SettingsPath());

        EXPECT_EQ(Loaded().SelectedColor, c.TargetExists ? 255u : 0xFFFFFFu);
        ASSERT_TRUE(LoadChangeAndSave());
        EXPECT_EQ(Describe(SettingsPath()), "link to " + c.Link);
        EXPECT_EQ(TTempFolder::ReadFile(target), SavedFile);
        EXPECT_EQ(Names(Folder.Path()), std::vector<std::string>{"Settings.ini"});
        EXPECT_EQ(Names(Other.Path()).size(), c.SecondLink.empty() ? 1u : 2u)
            << "a temporary file left";
    }
}

TEST_F(SettingsSaveTest, SaveKeepsTheFilesModeAndOwner)
{
    const bool root = geteuid() == 0;
    for (const mode_t mode : {0600, 0640, 0604}) {
        SCOPED_TRACE(mode);
        Folder.Write("Settings.ini", StoredFile);
        ASSERT_EQ(chmod(SettingsPath().c_str(), mode), 0);
        // Root can hand the file to someone else, as another user's file it was given.
        const uid_t owner = root ? 4321 : geteuid();
        const gid_t group = root ? 4322 : getegid();
        if (root) {
            ASSERT_EQ(chown(SettingsPath().c_str(), owner, group), 0);
        }
        ASSERT_TRUE(LoadChangeAndSave());
        struct stat status;
        ASSERT_EQ(stat(SettingsPath().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        EXPECT_EQ(status.st_uid, owner);
        EXPECT_EQ(status.st_gid, group);
        EXPECT_EQ(Folder.Read("Settings.ini"), SavedFile);
    }
}

// Root may write anything, so a root-run test runs these saves as the unprivileged user nobody,
// in a child process; the files and folders are that user's own, as they would be in a home.
class UnprivilegedSaveTest : public SettingsSaveTest {
protected:
    void SetUp() override
    {
        SettingsSaveTest::SetUp();
        Root = geteuid() == 0;
        User = Root ? 65534 : geteuid();
        Group = Root ? 65534 : getegid();
        Storage = Folder.MakeFolder("storage");
        UseStorageFolder(Storage);
        fs::permissions(Folder.Path(), fs::perms(0755));
        ASSERT_EQ(chown(Storage.c_str(), User, Group), 0);
    }

    // Saves the loaded settings, changed, as the user; true when the save succeeded.
    bool SaveAsUser()
    {
        TSettings settings = Loaded();
        settings.SelectedColor = 0x0080FF;
        const pid_t child = fork();
        if (child == 0) {
            const bool dropped =
                !Root || (setgroups(0, nullptr) == 0 && setgid(Group) == 0 && setuid(User) == 0);
            _exit(!dropped ? 2 : settings.TrySave() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become the user";
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void WriteUsersFile(mode_t Mode)
    {
        const std::string path = Storage + "/Settings.ini";
        std::ofstream(path, std::ios::binary) << StoredFile;
        ASSERT_EQ(chown(path.c_str(), User, Group), 0);
        ASSERT_EQ(chmod(path.c_str(), Mode), 0);
    }

    bool Root = false;
    uid_t User = 0;
    gid_t Group = 0;
    std::string Storage;
};

TEST_F(UnprivilegedSaveTest, AFileTheUserMadeReadOnlyIsLeftAlone)
{
    WriteUsersFile(0444);
    EXPECT_FALSE(SaveAsUser());
    EXPECT_EQ(TTempFolder::ReadFile(Storage + "/Settings.ini"), StoredFile);
    EXPECT_EQ(Names(Storage), std::vector<std::string>{"Settings.ini"});
}

TEST_F(UnprivilegedSaveTest, AWritableFileInAFolderTheUserMayNotWriteIsRewrittenInPlace)
{
    WriteUsersFile(0644);
    fs::permissions(Storage, fs::perms(0555));
    struct stat before, after;
    ASSERT_EQ(stat((Storage + "/Settings.ini").c_str(), &before), 0);
    EXPECT_TRUE(SaveAsUser());
    ASSERT_EQ(stat((Storage + "/Settings.ini").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(TTempFolder::ReadFile(Storage + "/Settings.ini"), SavedFile);
    EXPECT_EQ(Names(Storage), std::vector<std::string>{"Settings.ini"});
    // Without a file to rewrite, a folder the user may not write is no place to save.
    fs::remove(Storage + "/Settings.ini");
    EXPECT_FALSE(SaveAsUser());
    EXPECT_TRUE(Names(Storage).empty());
    fs::permissions(Storage, fs::perms(0755));
}

// Root's own "cannot write": the immutable attribute, which stops root too.
TEST_F(SettingsSaveTest, AnImmutableFileIsLeftAlone)
{
    Folder.Write("Settings.ini", StoredFile);
    const int fd = open(SettingsPath().c_str(), O_RDONLY);
    int flags = 0;
    ASSERT_GE(fd, 0);
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
        close(fd);
        GTEST_SKIP() << "cannot make a file immutable here: " << std::strerror(errno);
    }
    const bool saved = LoadChangeAndSave();
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    close(fd);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Folder.Read("Settings.ini"), StoredFile);
    EXPECT_EQ(Names(Folder.Path()), std::vector<std::string>{"Settings.ini"});
}

TEST_F(SettingsSaveTest, SaveRemovesOnlyStaleTemporaryFilesOfItsOwn)
{
    const std::string prefix = TemporaryFilePrefix("Settings.ini");
    const struct {
        std::string Name;
        bool Old; // last changed two minutes ago
        bool Locked; // held by a save still at work
        bool Removed;
    } cases[] = {
        {prefix + "Ab12Cd", false, false, true}, // its save was killed
        {prefix + "Ab12Ce", true, true, false}, // its save is still at work
        {prefix + "Ab12Cf", true, false, true},
        {"Settings.ini.Xy34Zw", true, false, false}, // an earlier version's, or the user's own
        {"Settings.ini.backup", true, false, false},
        {prefix + "Ab12C", true, false, false},
        {"Settings.ini.Xy34Z!", true, false, false},
        {"Other.ini.tmp-Xy34Zw", true, false, false},
    };
    std::vector<int> locks;
    for (const auto& c : cases) {
        const std::string path = Folder.Write(c.Name, "x");
        if (c.Old) {
            const timespec times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        if (c.Locked) {
            locks.push_back(open(path.c_str(), O_RDONLY));
            ASSERT_EQ(flock(locks.back(), LOCK_EX), 0);
        }
    }
    // Anything but a regular file stays, whatever its name and age.
    ASSERT_EQ(mkfifo((Folder.Path() + "/" + prefix + "Fifo00").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", Folder.Path() + "/" + prefix + "Link00");

    ASSERT_TRUE(LoadChangeAndSave());
    for (const auto& c : cases)
        EXPECT_EQ(Folder.Exists(c.Name), !c.Removed) << c.Name;
    EXPECT_TRUE(Folder.Exists(prefix + "Fifo00"));
    EXPECT_TRUE(fs::is_symlink(Folder.Path() + "/" + prefix + "Link00"));
    for (const int fd : locks)
        close(fd);
}

TEST_F(SettingsSaveTest, TheNamedTemporaryFileOfFileSystemsWithoutOTmpfileSavesAlike)
{
    Folder.Write("Settings.ini", StoredFile);
    ASSERT_EQ(chmod(SettingsPath().c_str(), 0600), 0);
    ASSERT_EQ(ReplaceFileContents(SettingsPath(), SavedFile, SettingsFileLimit, false), 0);
    EXPECT_EQ(Folder.Read("Settings.ini"), SavedFile);
    EXPECT_EQ(fs::status(SettingsPath()).permissions(), fs::perms(0600));
    EXPECT_EQ(Names(Folder.Path()), std::vector<std::string>{"Settings.ini"});
}

} // namespace
