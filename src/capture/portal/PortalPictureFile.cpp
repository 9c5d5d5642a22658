/*
 * Reads the file named by a portal's answer and removes it once its content has proved to be a
 * picture. The Uri is first reduced to a plain path, then the folder is opened and the file opened
 * through it; the later checks and the removal go through these two descriptors, so they concern
 * the file that was read even if names change meanwhile. Failures come back as text, with an empty
 * text for a file that was read.
 */
#include "capture/portal/PortalPictureFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A descriptor closed with its owner.
class TDescriptor {
public:
    explicit TDescriptor(int Fd) : FFd(Fd) { }
    ~TDescriptor()
    {
        // A failed open gives a negative number, and there is nothing to close.
        if (FFd >= 0)
            ::close(FFd);
    }
    // A copy would close the same descriptor a second time, when its number may already belong to
    // another file.
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Fd() const { return FFd; }

private:
    int FFd;
};

// Must be called right after the failing call, before another one changes errno.
QString SystemError(const char* What)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(What),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

// The path of Uri, or an empty text where it is no plain local path.
QString LocalPath(const QString& Uri)
{
    const QUrl url(Uri, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || url.hasQuery() || url.hasFragment())
        return {};
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return {};
    // The checks below need the decoded text: %00 is by then a real NUL and %2e%2e a "..", and
    // both are refused.
    QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return {};
    // The leading slash is cut off so that it gives no empty part. "/tmp/out.png" gives "tmp" and
    // "out.png", while "/tmp//out.png", "/tmp/" and "/" each give an empty part and are refused.
    // An accepted path therefore has a file name.
    const QStringList parts = path.mid(1).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
    }
    return path;
}

// An inode number is unique only within its device, so both must match.
bool SameFile(const struct stat& A, const struct stat& B)
{
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Compares the folders themselves and not their names. stat follows links, so a pictures folder
// that is a link matches the folder it leads to.
bool IsFolder(const struct stat& Folder, const QString& Place)
{
    struct stat place { };
    return !Place.isEmpty() && ::stat(QFile::encodeName(Place).constData(), &place) == 0 &&
        S_ISDIR(place.st_mode) && SameFile(Folder, place);
}

// Only the folder that directly holds the file counts, not one further up.
bool InPlaces(int FolderFd, const QString& Name, const TPortalFilePlaces& Places)
{
    struct stat folder { };
    if (::fstat(FolderFd, &folder) != 0)
        return false;
    if (Name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        for (const QString& place : Places.Folders) {
            if (IsFolder(folder, place))
                return true;
        }
    }
    for (const QString& file : Places.Files) {
        // "/tmp/out.png" is split at its last slash into the folder "/tmp" and the name "out.png".
        // A slash at 0 means the root folder, whose name would otherwise be empty.
        const int slash = int(file.lastIndexOf(QLatin1Char('/')));
        if (slash >= 0 && file.mid(slash + 1) == Name &&
            IsFolder(folder, slash == 0 ? QStringLiteral("/") : file.left(slash)))
            return true;
    }
    return false;
}

// Reads at most Size bytes, in as many reads as it takes, and starts a read again when a signal
// interrupts it. A file that has shrunk since its size was taken ends early, and Bytes is cut to
// what came; what was added to a grown file is left out.
QString ReadAll(int Fd, qint64 Size, QByteArray& Bytes)
{
    Bytes.resize(Size);
    qint64 done = 0;
    while (done < Size) {
        const ssize_t got = ::read(Fd, Bytes.data() + done, size_t(Size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SystemError("cannot read it");
        if (got == 0)
            break;
        done += got;
    }
    Bytes.resize(done);
    return {};
}

} // namespace

TPortalFilePlaces TPortalFilePlaces::OfThisUser()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    TPortalFilePlaces places;
    places.Folders = {QDir::homePath(), pictures, pictures + QLatin1String("/Screenshots")};
    places.Files = {QStringLiteral("/tmp/out.png")};
    return places;
}

QString ReadPortalFile(const QString& Uri, qint64 MaxBytes, const TPortalFilePlaces& Places,
                       const std::function<bool(const QByteArray&)>& Decode)
{
    const QString path = LocalPath(Uri);
    if (path.isEmpty())
        return QStringLiteral("no plain local file: ") + Uri;
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const QByteArray folderName =
        QFile::encodeName(slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QString name = path.mid(slash + 1);
    const QByteArray fileName = QFile::encodeName(name);

    // Links in the folder's path are followed here; O_NOFOLLOW below concerns the last part alone.
    const TDescriptor folder(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Fd() < 0)
        return SystemError("cannot open its folder");
    // A link as the last part makes the open fail. O_NONBLOCK keeps a FIFO without a writer from
    // holding the call, and O_NOCTTY keeps a terminal from becoming this process's own; fstat then
    // turns both away as not regular.
    const TDescriptor file(::openat(folder.Fd(), fileName.constData(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Fd() < 0)
        return SystemError("cannot open it");
    struct stat opened { };
    if (::fstat(file.Fd(), &opened) != 0)
        return SystemError("cannot look at it");
    if (!S_ISREG(opened.st_mode))
        return QStringLiteral("not a regular file");
    if (opened.st_uid != ::geteuid())
        return QStringLiteral("not the user's own file");
    // Tested before ReadAll, which reserves the whole size at once. A file of exactly MaxBytes
    // still passes.
    if (opened.st_size > MaxBytes)
        return QStringLiteral("too large");

    QByteArray bytes;
    QString error = ReadAll(file.Fd(), opened.st_size, bytes);
    if (!error.isEmpty())
        return error;
    // The file was read, so no error is given; the caller learns of the failed decoding from its
    // own Decode. The file stays.
    if (!Decode(bytes))
        return {};
    struct stat named { };
    // The name is looked up again just before the removal and must still lead to the inode that
    // was read. The result of unlinkat is not reported, as the picture has already been handed
    // over.
    if (InPlaces(folder.Fd(), name, Places) &&
        ::fstatat(folder.Fd(), fileName.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(named, opened))
        ::unlinkat(folder.Fd(), fileName.constData(), 0);
    return {};
}
