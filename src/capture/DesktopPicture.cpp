/*
 * Keeps a desktop picture in memory as 32-bit pixels, and works out the one rectangle to read
 * around a point.
 */
#include "capture/DesktopPicture.h"

#include <algorithm>

TMemoryPicture::TMemoryPicture(QImage Image)
    : FImage(Image.format() == QImage::Format_RGB32 ? std::move(Image)
                                                    : Image.convertToFormat(QImage::Format_RGB32))
{
}

TPictureExcerpt TMemoryPicture::Read(const QRect& Rect) const
{
    const QRect part = Rect.intersected(FImage.rect());
    if (part.isEmpty())
        return {QImage(), part.topLeft()};
    // Four bytes a pixel. The excerpt keeps the whole picture's bytesPerLine to step from row to
    // row, and points into FImage's memory, so it must not outlive it.
    const uchar* first = FImage.constScanLine(part.top()) + qsizetype(part.left()) * 4;
    return {QImage(first, part.width(), part.height(), FImage.bytesPerLine(), QImage::Format_RGB32),
            part.topLeft()};
}

TPictureExcerpt ReadAround(const TPicture& Picture, QPoint Point, int Reach, int Spot)
{
    const QRect whole(QPoint(0, 0), Picture.Size());
    if (whole.isEmpty())
        return {};
    const QPoint nearest(std::clamp(Point.x(), whole.left(), whole.right()),
                         std::clamp(Point.y(), whole.top(), whole.bottom()));
    // The spot's side comes out odd, centred on one pixel: Spot 5 and Spot 4 both give a reach of
    // 2 and a side of 5.
    const int spotReach = std::max(Spot, 1) / 2;
    const QRect magnifier(Point - QPoint(Reach, Reach), QSize(2 * Reach + 1, 2 * Reach + 1));
    const QRect spot(nearest - QPoint(spotReach, spotReach),
                     QSize(2 * spotReach + 1, 2 * spotReach + 1));
    return Picture.Read((magnifier | spot).intersected(whole));
}
