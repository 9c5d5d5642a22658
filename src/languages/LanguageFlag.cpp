#include "languages/LanguageFlag.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

// Megabytes; a 256 x 256 picture in 32 bits takes a quarter of this.
constexpr int FlagAllocationLimit = 1;

} // namespace

bool LoadPictureFromFile(QImage& Picture, const std::string& FileName)
{
    const QString path = QString::fromStdString(FileName);
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAllocationLimit(FlagAllocationLimit);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxFlagSide || size.height() > MaxFlagSide)
        return false;
    QImage decoded;
    if (!reader.read(&decoded))
        return false;
    Picture = std::move(decoded);
    return true;
}
