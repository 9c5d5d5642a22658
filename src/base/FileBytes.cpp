#include "base/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// EFBIG for a file over the limit, EINVAL for anything but a regular file.
bool UsableFile(const struct stat& Status, size_t MaxBytes)
{
    if (!S_ISREG(Status.st_mode)) {
        errno = S_ISDIR(Status.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (static_cast<unsigned long long>(Status.st_size) > MaxBytes) {
        errno = EFBIG;
        return false;
    }
    return true;
}

} // namespace

int OpenRegularFile(const std::string& FileName, size_t MaxBytes, bool ForWriting)
{
    // Looked at before the open, so that no device is ever opened (an open alone may act on
    // one); checked again on the descriptor in case the name changed in between.
    struct stat status;
    if (stat(FileName.c_str(), &status) != 0 || !UsableFile(status, MaxBytes))
        return -1;
    const int fd = open(FileName.c_str(),
                        (ForWriting ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (fstat(fd, &status) != 0 || !UsableFile(status, MaxBytes)) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool ReadWholeFile(const std::string& FileName, std::string& Content, size_t MaxBytes)
{
    const int fd = OpenRegularFile(FileName, MaxBytes);
    if (fd < 0)
        return false;
    struct stat status;
    fstat(fd, &status);
    std::string bytes;
    // One byte more than the limit, to notice a file that grew while it was read.
    bytes.resize(std::min(static_cast<size_t>(status.st_size), MaxBytes) + 1);
    size_t length = 0;
    bool complete = false;
    for (;;) {
        if (length == bytes.size()) {
            if (bytes.size() > MaxBytes)
                break;
            bytes.resize(std::min(bytes.size() * 2, MaxBytes + 1));
        }
        const ssize_t n = read(fd, bytes.data() + length, bytes.size() - length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        length += static_cast<size_t>(n);
    }
    close(fd);
    if (!complete)
        return false;
    bytes.resize(length);
    Content = std::move(bytes);
    return true;
}
