#include "languages/LanguageFlag.h"

#include "base/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <unistd.h>

namespace {

// Megabytes; a MaxFlagSide square of 64-bit pixels, decoded in full before it is scaled,
// takes 128.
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
    if (size.width() > KeptFlagSide || size.height() > KeptFlagSide)
        reader.setScaledSize(
            size.scaled(FlagSide, FlagSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage decoded;
    if (!reader.read(&decoded))
        return false;
    Picture = std::move(decoded);
    return true;
}
