/*
 * Holds ReadWholeFile and OpenRegularFile to real entries in a temporary folder: files, links,
 * FIFOs, devices and a folder. In the first test both functions get the same path and the same
 * limit of 16 bytes, so they must agree on what is refused, and errno tells the reason. The second
 * test opens for writing and looks at the bytes left behind.
 */
#include "base/FileBytes.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ReadWholeFile, ReadsOnlyRegularFilesWithinTheLimitAndNeverWaits)
{
    TTempFolder folder;
    const std::string path = folder.Path() + "/file";
    const struct {
        const char* Name;
        std::function<void()> Make;
        bool Read;
        // The errno expected from OpenRegularFile, 0 where it opens the file.
        int Error;
    } cases[] = {
        {"regular file", [&] { folder.Write("file", "0123456789"); }, true, 0},
        {"empty file", [&] { folder.Write("file", ""); }, true, 0},
        {"exactly the limit", [&] { folder.Write("file", std::string(16, 'x')); }, true, 0},
        {"one byte over the limit", [&] { folder.Write("file", std::string(17, 'x')); }, false,
         EFBIG},
        {"link to a regular file",
         [&] { std::filesystem::create_symlink(folder.Write("real", "abc"), path); }, true, 0},
        {"missing", [] {}, false, ENOENT},
        {"dangling link", [&] { std::filesystem::create_symlink(folder.Path() + "/none", path); },
         false, ENOENT},
        {"FIFO without a writer", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, false, EINVAL},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }, false,
         EINVAL},
        {"link to /dev/null", [&] { std::filesystem::create_symlink("/dev/null", path); }, false,
         EINVAL},
        {"folder", [&] { folder.MakeFolder("file"); }, false, EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row starts from an empty folder. A leftover entry would make create_symlink throw
        // and would give the "missing" row a file to find.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        c.Make();
        std::string content = "untouched";
        EXPECT_EQ(ReadWholeFile(path, content, 16), c.Read);
        // A refused read must leave the caller's string as it was.
        EXPECT_EQ(content, c.Read ? TTempFolder::ReadFile(path) : "untouched");
        const int fd = OpenRegularFile(path, 16);
        // errno means something only after a failure and is read before another call can change
        // it.
        EXPECT_EQ(fd < 0 ? errno : 0, c.Error);
        if (fd >= 0)
            close(fd);
    }
}

TEST(OpenRegularFile, OpensForWritingWithoutTruncating)
{
    TTempFolder folder;
    const std::string path = folder.Write("file", "keep");
    const int fd = OpenRegularFile(path, 16, true);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "K", 1), 1);
    close(fd);
    // One byte written at the start turns "keep" into "Keep"; truncating would leave "K" and
    // appending "keepK".
    EXPECT_EQ(TTempFolder::ReadFile(path), "Keep");
    ASSERT_EQ(mkfifo((folder.Path() + "/fifo").c_str(), 0644), 0);
    // A plain open for writing waits on a FIFO that nobody reads; this call has to come back with
    // -1.
    EXPECT_EQ(OpenRegularFile(folder.Path() + "/fifo", 16, true), -1);
}

} // namespace
