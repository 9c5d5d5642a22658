#include "languages/LanguageFlag.h"

#include "base/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <unistd.h>

namespace {

// Megabytes; a MaxFlagSide square of 64-bit pixels, decoded in full before it is scaled,
// takes 128, and its 32-bit copy for the scaling 64 more, which is outside Qt's count.
constexpr int FlagAllocationLimit = 160;

} // namespace

bool LoadPictureFromFile(QImage& Picture, const std::string& FileName, int FlagSide)
{
    const int fd = OpenRegularFile(FileName, PictureFileLimit);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return false;
    }
    QImageReader reader(&file, QFileInfo(QString::fromStdString(FileName)).suffix().toLatin1());
    reader.setAllocationLimit(FlagAllocationLimit);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxFlagSide || size.height() > MaxFlagSide)
        return false;
    QImage decoded;
    if (!reader.read(&decoded))
        return false;
    // Scaled from full colour: a picture of one bit, a palette or grey levels scaled in its own
    // form is mapped back to its few levels, which dithers the mix of fine detail.
    if (size.width() > KeptFlagSide || size.height() > KeptFlagSide)
        decoded =
            decoded
                .convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32)
                .scaled(
                    size.scaled(FlagSide, FlagSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)),
                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Picture = std::move(decoded);
    return true;
}
