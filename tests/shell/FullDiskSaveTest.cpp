// Saves on a small file system of the test's own that is full: ext2, which cannot claim space
// ahead (no fallocate), and ext4, which can. Whatever fails, Settings.ini afterwards holds
// either the new text or the old one, byte for byte. Needs root for the loop mounts; the saves
// themselves run as the user nobody, so that a folder that user may not write sends them to
// the in-place way.
#include "SettingsFixture.h"

#include "base/FileBytes.h"
#include "shell/FileSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;

// A file system image of 2 MB with 1 KB blocks and few inodes, loop-mounted for the test.
class TLoopFileSystem {
public:
    explicit TLoopFileSystem(const std::string& Type) : FMount(FImage.MakeFolder("mount"))
    {
        const std::string image = FImage.Path() + "/image";
        FMounted = std::system(("truncate -s 2M " + image + " && mkfs." + Type +
                                " -q -F -m 0 -N 32 -b 1024 -O ^has_journal " + image +
                                " >/dev/null 2>&1 && mount -o loop " + image + " " + FMount +
                                " 2>/dev/null")
                                   .c_str()) == 0;
        // nobody must reach the files.
        fs::permissions(FImage.Path(), fs::perms(0755));
        if (FMounted)
            fs::permissions(FMount, fs::perms(0755));
    }
    ~TLoopFileSystem()
    {
        if (FMounted)
            std::system(("umount " + FMount).c_str());
    }
    TLoopFileSystem(const TLoopFileSystem&) = delete;
    TLoopFileSystem& operator=(const TLoopFileSystem&) = delete;

    bool Mounted() const { return FMounted; }
    const std::string& Path() const { return FMount; }

    // Takes every free block, or every free inode, with files of the test's own.
    void FillBlocks() const
    {
        // A big file leaves the blocks free that it could not use for lack of an indirect
        // block; the smaller files after it take them. ext4 gives back what it held for a
        // delayed allocation only once the data is on the disk, so a second round takes that.
        int file = 0;
        for (int round = 0; round < 2; ++round) {
            while (WriteUntilFull(FMount + "/filler" + std::to_string(file++)) > 0) { }
            sync();
        }
    }
    void FillInodes() const
    {
        for (int i = 0;; ++i) {
            const int fd = open((FMount + "/inode" + std::to_string(i)).c_str(),
                                O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
            if (fd < 0)
                break;
            close(fd);
        }
    }

private:
    // The bytes written to a new file FileName before the disk was full.
    static off_t WriteUntilFull(const std::string& FileName)
    {
        const int fd = open(FileName.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            return 0;
        const std::string block(1024, 'f');
        off_t written = 0;
        for (ssize_t n = 1; n > 0; written += std::max<ssize_t>(n, 0))
            n = write(fd, block.data(), block.size());
        close(fd);
        return written;
    }

    TTempFolder FImage;
    std::string FMount;
    bool FMounted = false;
};

// Settings.ini with a LanguageCode of Length characters, to make the file of any size.
std::string SettingsText(size_t Length, char Letter = 'x')
{
    return DefaultFileWith({{"LanguageCode", std::string(Length, Letter)}});
}

// ReplaceFileContents as nobody, in a child process: its result, or -1 when the child could
// not become nobody.
int SaveAsNobody(const std::string& FileName, const std::string& Text)
{
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
            _exit(255);
        _exit(ReplaceFileContents(FileName, Text, SettingsFileLimit));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

// Where the settings lie: a folder nobody may write, or one of nobody's own.
enum class TFolder { UsersOwn, NotWritable };

std::string StoreFile(const TLoopFileSystem& Disk, TFolder Folder, const std::string& Text)
{
    const std::string folder = Disk.Path() + "/storage";
    fs::create_directory(folder);
    std::string path = folder + "/Settings.ini";
    std::ofstream(path, std::ios::binary) << Text;
    EXPECT_EQ(chown(path.c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(chown(folder.c_str(), Folder == TFolder::UsersOwn ? Nobody : 0, 0), 0);
    return path;
}

class FullDiskSaveTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "loop mounts need root";
    }
};

TEST_P(FullDiskSaveTest, ASaveLeavesTheNewTextOrTheOldOneByteForByte)
{
    // Old and new LanguageCode lengths: the file takes whole 1 KB blocks, so a new text up to
    // the old one's last block fits in place without a new block; a temporary file does not
    // fit on a full disk.
    const struct {
        const char* Name;
        TFolder Folder;
        bool NoInode;
        bool NoBlock;
        size_t OldLength, NewLength;
        bool Saved;
    } cases[] = {
        {"no free inode, same size", TFolder::UsersOwn, true, false, 3000, 3000, true},
        {"no free inode and a full disk, shorter", TFolder::UsersOwn, true, true, 3000, 10, true},
        {"no free inode and a full disk, longer", TFolder::UsersOwn, true, true, 3000, 4500, false},
        {"full disk, within the old blocks", TFolder::UsersOwn, false, true, 3000, 3050, false},
        {"full disk, longer", TFolder::UsersOwn, false, true, 3000, 4500, false},
        {"full disk, unwritable folder, within the old blocks", TFolder::NotWritable, false, true,
         3000, 3050, true},
        {"full disk, unwritable folder, longer", TFolder::NotWritable, false, true, 3000, 4500,
         false},
        {"full disk, unwritable folder, a file over one page made longer", TFolder::NotWritable,
         false, true, 4000, 6000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLoopFileSystem disk(GetParam());
        ASSERT_TRUE(disk.Mounted()) << "cannot make and mount " << GetParam();
        const std::string oldText = SettingsText(c.OldLength);
        const std::string newText = SettingsText(c.NewLength, 'n');
        const std::string path = StoreFile(disk, c.Folder, oldText);
        if (c.NoBlock)
            disk.FillBlocks();
        if (c.NoInode)
            disk.FillInodes();
        const int result = SaveAsNobody(path, newText);
        ASSERT_NE(result, -1) << "could not become nobody";
        EXPECT_EQ(result, c.Saved ? 0 : ENOSPC) << std::strerror(result);
        std::string after;
        ASSERT_TRUE(ReadWholeFile(path, after));
        EXPECT_TRUE(after == (c.Saved ? newText : oldText))
            << after.size() << " bytes, " << after.substr(0, 60);
        EXPECT_EQ(fs::directory_iterator(disk.Path() + "/storage")->path().filename(),
                  "Settings.ini");
    }
}

// Saves of random sizes up to a few pages, one after the other, on a disk with no inode and no
// block to spare: each leaves a complete file, the one saved or the one before.
TEST_P(FullDiskSaveTest, EverySaveOnAFullDiskLeavesACompleteFile)
{
    TLoopFileSystem disk(GetParam());
    ASSERT_TRUE(disk.Mounted());
    std::string stored = SettingsText(5000);
    const std::string path = StoreFile(disk, TFolder::NotWritable, stored);
    disk.FillBlocks();
    disk.FillInodes();
    std::mt19937 random(7);
    int saved = 0, refused = 0, broken = 0;
    constexpr int saves = 200;
    for (int i = 0; i < saves; ++i) {
        const std::string text = SettingsText(random() % 9000, static_cast<char>('a' + i % 26));
        const int result = SaveAsNobody(path, text);
        if (result == 0)
            stored = text;
        std::string after;
        const bool complete = ReadWholeFile(path, after) && after == stored;
        (result == 0 ? saved : refused) += complete ? 1 : 0;
        broken += complete ? 0 : 1;
    }
    std::printf("%s, full disk, %d in-place saves: %d saved, %d refused with the old file "
                "complete, %d broken\n",
                GetParam(), saves, saved, refused, broken);
    EXPECT_EQ(broken, 0);
    EXPECT_GT(saved, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFallocate, FullDiskSaveTest,
                         ::testing::Values("ext2", "ext4"));

} // namespace
