// The picture in memory and the pixels an update reads around the pointer: the spot and the
// magnifier drawn from that excerpt come out as from the whole picture, at the edges too.
#include <gtest/gtest.h>

#include "capture/DesktopPicture.h"
#include "capture/PictureSampling.h"

namespace {

// A fixed formula gives the same picture in each run, and neighbouring pixels differ, so an
// excerpt shifted by one pixel would show.
QImage Noise(int Width, int Height)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            image.setPixel(
                x, y,
                qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * y * 13 + 7) & 0xFF));
    }
    return image;
}

TEST(ReadAround, SpotAndMagnifierMatchTheWholePicture)
{
    const QImage whole = Noise(120, 80);
    const TMemoryPicture picture(whole);
    // The middle, two opposite corners, a point close to the bottom left, and two points off the
    // picture.
    const QPoint points[] = {{60, 40}, {0, 0}, {119, 79}, {3, 78}, {-4, 20}, {130, -30}};
    for (const QPoint point : points) {
        for (const int spot : {1, 5, 9}) {
            SCOPED_TRACE(testing::Message() << point.x() << "," << point.y() << " spot " << spot);
            const TPictureExcerpt excerpt = ReadAround(picture, point, 10, spot);
            // Origin is where the excerpt's first pixel lies in the whole picture; subtracting it
            // gives the pointer in the excerpt's own coordinates.
            const QPoint inExcerpt = point - excerpt.Origin;
            EXPECT_EQ(SampleSpot(excerpt.Pixels, inExcerpt.x(), inExcerpt.y(), spot),
                      SampleSpot(whole, point.x(), point.y(), spot));
            QImage fromExcerpt(84, 84, QImage::Format_RGB32);
            QImage fromWhole(84, 84, QImage::Format_RGB32);
            DrawMagnifierImage(fromExcerpt, excerpt.Pixels, inExcerpt.x(), inExcerpt.y(), spot);
            DrawMagnifierImage(fromWhole, whole, point.x(), point.y(), spot);
            EXPECT_EQ(fromExcerpt, fromWhole);
            // Ten pixels on either side and the pointer's own column make 21, so the excerpt may
            // not grow with the picture.
            EXPECT_LE(excerpt.Pixels.width(), 21);
        }
    }
}

TEST(MemoryPicture, ReadsShareThePicturesPixelsAndAreCutToIt)
{
    const TMemoryPicture picture(Noise(50, 40).convertToFormat(QImage::Format_ARGB32));
    ASSERT_EQ(picture.InMemory()->format(), QImage::Format_RGB32);
    // The rectangle covers x 45 to 54 and y -3 to 6. Cut to the 50 x 40 picture, x 45 to 49 and y
    // 0 to 6 remain, which is 5 x 7 pixels from (45, 0).
    const TPictureExcerpt part = picture.Read(QRect(45, -3, 10, 10));
    EXPECT_EQ(part.Origin, QPoint(45, 0));
    EXPECT_EQ(part.Pixels.size(), QSize(5, 7));
    // The same address means that nothing was copied; a pixel of this format takes 4 bytes.
    EXPECT_EQ(part.Pixels.constBits(), picture.InMemory()->constScanLine(0) + 45 * 4);
    EXPECT_TRUE(picture.Read(QRect(60, 0, 5, 5)).Pixels.isNull());
}

} // namespace
