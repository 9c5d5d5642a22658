#include "shell/FileSave.h"

#include "base/FileBytes.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr size_t RandomLength = 6;
constexpr std::string_view RandomAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr time_t StaleAge = 60; // seconds

class TDescriptor {
public:
    explicit TDescriptor(int Fd = -1) : FFd(Fd) { }
    TDescriptor(TDescriptor&& Other) noexcept : FFd(std::exchange(Other.FFd, -1)) { }
    TDescriptor& operator=(TDescriptor&& Other) noexcept
    {
        std::swap(FFd, Other.FFd);
        return *this;
    }
    ~TDescriptor()
    {
        if (FFd >= 0)
            close(FFd);
    }
    int Get() const { return FFd; }
    explicit operator bool() const { return FFd >= 0; }
    void Close() { close(std::exchange(FFd, -1)); }

private:
    int FFd;
};

std::string FolderOf(const std::string& Path)
{
    const size_t slash = Path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string NameOf(const std::string& Path)
{
    return Path.substr(Path.rfind('/') + 1);
}

// The end of FileName's chain of symbolic links (a link's relative target counts from the
// link's folder); the target need not exist. False, with errno, for a loop or an unreadable
// link.
bool FollowLinks(const std::string& FileName, std::string& Target)
{
    Target = FileName;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status;
        if (lstat(Target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return true;
        std::string link(4096, '\0');
        const ssize_t length = readlink(Target.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<size_t>(length) == link.size()) {
            errno = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<size_t>(length));
        Target = link.front() == '/' ? link : FolderOf(Target) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

bool IsRandomPart(std::string_view Text)
{
    return Text.size() == RandomLength &&
        Text.find_first_not_of(RandomAlphabet) == std::string_view::npos;
}

std::string RandomPart()
{
    unsigned char bytes[RandomLength] = {};
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        const auto seed =
            static_cast<unsigned long long>(clock()) ^ static_cast<unsigned long long>(getpid());
        for (size_t i = 0; i < RandomLength; ++i)
            bytes[i] ^= static_cast<unsigned char>((seed >> (8 * i)) + i * 97);
    }
    std::string part;
    for (const unsigned char byte : bytes)
        part += RandomAlphabet[byte % RandomAlphabet.size()];
    return part;
}

bool SameFile(const struct stat& A, const struct stat& B)
{
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

int WriteAll(int Fd, std::string_view Text, off_t Offset)
{
    size_t written = 0;
    while (written < Text.size()) {
        const ssize_t n = pwrite(Fd, Text.data() + written, Text.size() - written,
                                 Offset + static_cast<off_t>(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        written += static_cast<size_t>(n);
    }
    return 0;
}

// A temporary file beside the target, locked for as long as the save owns it so that no
// other save takes it for a stale one. Name stays empty while the file is unnamed.
struct TTemporary {
    TDescriptor Fd;
    std::string Name;
};

int MakeUnnamedTemporary(const std::string& Folder, TTemporary& Temporary)
{
    TDescriptor fd(open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!fd)
        return errno;
    flock(fd.Get(), LOCK_EX | LOCK_NB); // new, so no one else holds it; fails only without locks
    Temporary = {std::move(fd), {}};
    return 0;
}

int MakeNamedTemporary(const std::string& Prefix, TTemporary& Temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = Prefix + RandomPart();
        TDescriptor fd(
            open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        // Another save may have taken the file for a stale one before it was locked; then it
        // is gone or going, and a new one is made.
        struct stat own, named;
        const bool locked = flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (locked && fstat(fd.Get(), &own) == 0 && lstat(name.c_str(), &named) == 0 &&
            SameFile(own, named)) {
            Temporary = {std::move(fd), std::move(name)};
            return 0;
        }
    }
    return EEXIST;
}

// Gives the unnamed file its name once it is complete: through its /proc link, or with
// AT_EMPTY_PATH where /proc is missing (which needs a privilege).
int NameTemporary(const std::string& Prefix, TTemporary& Temporary)
{
    const std::string procLink = "/proc/self/fd/" + std::to_string(Temporary.Fd.Get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = Prefix + RandomPart();
        if (linkat(AT_FDCWD, procLink.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
            (errno == EEXIST ||
             linkat(Temporary.Fd.Get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) != 0)) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        Temporary.Name = std::move(name);
        return 0;
    }
    return EEXIST;
}

// The target's mode, and its owner where it differs from the temporary file's; false when
// the owner cannot be given.
bool TakeModeAndOwner(int Fd, const struct stat* Target)
{
    if (!Target) {
        const mode_t mask = umask(0);
        umask(mask);
        return fchmod(Fd, 0666 & ~mask) == 0;
    }
    struct stat own;
    if (fstat(Fd, &own) != 0)
        return false;
    if ((own.st_uid != Target->st_uid || own.st_gid != Target->st_gid) &&
        fchown(Fd, Target->st_uid, Target->st_gid) != 0)
        return false;
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    return fchmod(Fd, Target->st_mode & 07777) == 0;
}

int WriteSynced(int Fd, std::string_view Text)
{
    if (const int error = WriteAll(Fd, Text, 0))
        return error;
    return fsync(Fd) == 0 ? 0 : errno;
}

// Puts Old back over the start of the file after a failed rewrite (the space it takes is the
// file's own), then cuts what the new text added.
void PutBack(int Fd, std::string_view Old)
{
    if (WriteAll(Fd, Old, 0) == 0 && ftruncate(Fd, static_cast<off_t>(Old.size())) == 0)
        fsync(Fd);
}

// The way of the file's own program: write over the old contents. The file is cut only once
// the new text is written and flushed, so a kill in between leaves the new text with the old
// one's end behind it, whose keys come after the new ones and so count for nothing. Where the
// file system can, the space is claimed first, so that a full disk fails before the file is
// touched; elsewhere a write that fails part-way puts Old back.
int RewriteInPlace(int Fd, std::string_view Text, std::string_view Old)
{
    if (!Text.empty() &&
        fallocate(Fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(Text.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    int error = WriteAll(Fd, Text, 0);
    if (!error && fsync(Fd) != 0)
        error = errno;
    if (error) {
        PutBack(Fd, Old);
        return error;
    }
    if (Text.size() < Old.size() &&
        (ftruncate(Fd, static_cast<off_t>(Text.size())) != 0 || fsync(Fd) != 0))
        return errno;
    return 0;
}

// Writes Text through a new temporary file renamed over Target. Made tells whether the file
// could be made and given the target's mode and owner.
int ViaTemporary(bool Unnamed, const std::string& Folder, const std::string& Prefix,
                 const std::string& Target, const struct stat* Previous, std::string_view Text,
                 bool& Made)
{
    Made = false;
    TTemporary temporary;
    if (const int error = Unnamed ? MakeUnnamedTemporary(Folder, temporary)
                                  : MakeNamedTemporary(Prefix, temporary))
        return error;
    const auto abandon = [&](int Error) {
        if (!temporary.Name.empty())
            unlink(temporary.Name.c_str());
        return Error;
    };
    if (!TakeModeAndOwner(temporary.Fd.Get(), Previous))
        return abandon(EPERM);
    Made = true;
    int error = WriteSynced(temporary.Fd.Get(), Text);
    if (!error && Unnamed)
        error = NameTemporary(Prefix, temporary);
    if (!error && rename(temporary.Name.c_str(), Target.c_str()) != 0)
        error = errno;
    if (error)
        return abandon(error);
    // The lock goes with the descriptor, after the rename; the data was synced before it.
    temporary.Fd.Close();
    return 0;
}

void SyncFolder(const std::string& Folder)
{
    TDescriptor fd(open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        fsync(fd.Get());
}

} // namespace

std::string TemporaryFilePrefix(const std::string& Name)
{
    return Name + ".tmp-";
}

void RemoveStaleTemporaryFiles(const std::string& Folder, const std::string& Name)
{
    DIR* folder = opendir(Folder.c_str());
    if (!folder)
        return;
    const std::string prefix = TemporaryFilePrefix(Name);
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || !IsRandomPart(name.substr(prefix.size())))
            continue;
        TDescriptor fd(openat(dirfd(folder), entry->d_name,
                              O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat status;
        if (!fd || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        const int locked = flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        if (locked == EWOULDBLOCK)
            continue; // a save still at work
        // Where the file system has no locks, age alone tells.
        struct stat named;
        if ((locked == 0 || now - status.st_mtime > StaleAge) &&
            fstatat(dirfd(folder), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(status, named))
            unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

int ReplaceFileContents(const std::string& FileName, std::string_view Text, size_t MaxBytes,
                        bool UnnamedFirst)
{
    std::string target;
    if (!FollowLinks(FileName, target))
        return errno;
    TDescriptor existing(OpenRegularFile(target, MaxBytes, true));
    if (!existing && errno != ENOENT)
        return errno;
    struct stat status;
    if (existing && fstat(existing.Get(), &status) != 0)
        return errno;
    const struct stat* previous = existing ? &status : nullptr;

    const std::string folder = FolderOf(target);
    const std::string prefix = folder + "/" + TemporaryFilePrefix(NameOf(target));
    RemoveStaleTemporaryFiles(folder, NameOf(target));

    // Unnamed first; the named file where the file system lacks O_TMPFILE or /proc.
    bool made = false;
    int error = UnnamedFirst ? ViaTemporary(true, folder, prefix, target, previous, Text, made)
                             : EOPNOTSUPP;
    if (error)
        error = ViaTemporary(false, folder, prefix, target, previous, Text, made);
    // In place where no temporary file may be made (a folder the user may not write, no free
    // inode); only a file whose text can be put back.
    std::string old;
    if (error && !made && existing &&
        (error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT) &&
        ReadWholeFile(target, old, MaxBytes))
        return RewriteInPlace(existing.Get(), Text, old);
    if (error)
        return error;
    SyncFolder(folder);
    return 0;
}
