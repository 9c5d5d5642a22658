/*
 * Checks the colour averaged around a point, the spread of the channels over the same square, and
 * the magnifier drawn around it, all on small pictures built in memory. Pixels are compared
 * without their top byte, which carries no colour in this format. The magnifier is first checked
 * at chosen places of an 84 x 84 image, then as a whole against a slow reference that computes
 * each pixel by division.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "capture/PictureSampling.h"

namespace {

std::string Hex(QRgb Pixel)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", unsigned(Pixel & 0xFFFFFF));
    return text;
}

// Every pixel a different colour; the padding byte is 0, as some X servers leave it.
QImage Gradient(int W, int H)
{
    QImage picture(W, H, QImage::Format_RGB32);
    // Written straight into the lines, since setPixel would set the top byte again that the mask
    // clears.
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            reinterpret_cast<QRgb*>(picture.scanLine(y))[x] =
                qRgb(x * 3 % 256, y * 5 % 256, (x + y) % 256) & 0xFFFFFF;
    }
    return picture;
}

QImage Filled(int W, int H, QRgb Colour)
{
    QImage picture(W, H, QImage::Format_RGB32);
    picture.fill(Colour);
    return picture;
}

// TColor keeps red in the lowest byte, the reverse of QRgb: Rgb(255, 128, 0) is 0x0080FF, where
// qRgb gives 0xFFFF8000.
TColor Rgb(int R, int G, int B)
{
    return TColor(R) | (TColor(G) << 8) | (TColor(B) << 16);
}

// Reads the line's memory directly and without a bounds check, so the point must lie inside a
// picture of 32-bit pixels.
QRgb At(const QImage& Image, int X, int Y)
{
    return reinterpret_cast<const QRgb*>(Image.constScanLine(Y))[X] & 0xFFFFFF;
}

TEST(SampleSpot, SpotOneIsThePixelItselfWhateverItsPaddingByte)
{
    const QImage picture = Gradient(50, 40);
    const struct {
        int X, Y;
    } points[] = {{0, 0}, {49, 39}, {17, 23}, {49, 0}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << "at " << p.X << "," << p.Y);
        EXPECT_EQ(SampleSpot(picture, p.X, p.Y, 1), PixelColor(At(picture, p.X, p.Y)));
    }
    EXPECT_EQ(PixelColor(qRgb(255, 128, 0)), Rgb(255, 128, 0));
}

// One white pixel among black tells how many pixels were averaged: 255/25 rounds to 10, while
// 255/81 (a spot not cut at the edge) would give 3 and 255/9 would give 28.
TEST(SampleSpot, SpotNineAtTheCornerAveragesTheTwentyFivePixelsInside)
{
    QImage picture = Filled(30, 30, 0xFF000000);
    // A spot of 9 reaches 4 pixels each way, so around (0, 0) this is the last pixel still inside,
    // at the corner of the 5 x 5 that remain.
    reinterpret_cast<QRgb*>(picture.scanLine(4))[4] = 0xFFFFFFFF;
    EXPECT_EQ(SampleSpot(picture, 0, 0, 9), Rgb(10, 10, 10));

    QImage farCorner = Filled(30, 30, 0xFF000000);
    reinterpret_cast<QRgb*>(farCorner.scanLine(29))[29] = 0xFFFFFFFF;
    EXPECT_EQ(SampleSpot(farCorner, 29, 29, 9), Rgb(10, 10, 10));
    // Around (25, 25) the square runs from 21 to 29 and fits whole, so the white pixel is shared
    // among 81: 255 / 81 = 3.15, rounded to 3.
    EXPECT_EQ(SampleSpot(farCorner, 25, 25, 9), Rgb(3, 3, 3));
}

TEST(SampleSpot, SpotThreeIsTheMeanOfTheNineNeighbours)
{
    QImage picture = Filled(10, 10, qRgb(0, 0, 0));
    reinterpret_cast<QRgb*>(picture.scanLine(5))[6] = qRgb(255, 255, 255);
    reinterpret_cast<QRgb*>(picture.scanLine(6))[6] = qRgb(90, 0, 9);
    // Red (255 + 90) / 9 = 38.33, green 255 / 9 = 28.33, blue (255 + 9) / 9 = 29.33.
    EXPECT_EQ(SampleSpot(picture, 5, 5, 3), Rgb(38, 28, 29));
    // This square covers 2 to 4 on both axes and misses the two coloured pixels in column 6.
    EXPECT_EQ(SampleSpot(picture, 3, 3, 3), Rgb(0, 0, 0));
}

TEST(SampleSpot, PointsOffThePictureSampleTheNearestPixelInsteadOfFailing)
{
    const QImage picture = Gradient(20, 20);
    EXPECT_EQ(SampleSpot(picture, -5, 3, 1), PixelColor(At(picture, 0, 3)));
    // The point is first moved to (19, 19), and the square around that place is then cut at the
    // corner.
    EXPECT_EQ(SampleSpot(picture, 40, 40, 9), SampleSpot(picture, 19, 19, 9));
    // An empty picture has no nearest pixel; the answer is 0.
    EXPECT_EQ(SampleSpot(QImage(), 0, 0, 9), TColor(0));
}

// The spread is the widest channel's range over the same square the average takes: an edge
// inside the spot shows, one just outside it does not.
TEST(SpotSpread, IsTheLargestChannelRangeOverTheSpot)
{
    // The colours meet between columns 9 and 10. Their channels differ by 182, 121 and 48, so the
    // spread across the edge is red's 182.
    QImage edge = Filled(20, 20, qRgb(18, 171, 52));
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            reinterpret_cast<QRgb*>(edge.scanLine(y))[x] = qRgb(200, 50, 100);
    const struct {
        const char* Name;
        // The centre column decides the case: a spot of 3 at 8 covers 7 to 9 and stays flat, while
        // a spot of 9 at 6 covers 2 to 10 and just takes in the other colour.
        int X, Spot, Spread;
    } cases[] = {
        {"spot 1 never spreads", 10, 1, 0},
        {"a flat spot", 4, 9, 0},
        {"the edge inside a spot of 3", 10, 3, 200 - 18},
        {"the edge one pixel outside a spot of 3", 8, 3, 0},
        {"the edge at a spot of 9's border", 6, 9, 200 - 18},
        {"cut at the picture's side", 19, 9, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpotSpread(edge, c.X, 10, c.Spot), c.Spread) << c.Name;
    EXPECT_EQ(SpotSpread(QImage(), 0, 0, 9), 0);
}

struct TFrameCase {
    int Spot;
    int Black0, Black1; // the black frame's two lines, on both axes
};

class Magnifier : public testing::TestWithParam<TFrameCase> { };

// The pointer's pixel becomes the 4 x 4 block at 40..43, its neighbours the blocks around it,
// and the frames lie at fixed places: black just outside the spot's blocks, white outside it.
TEST_P(Magnifier, BlocksAndFramesLieAtTheirPlaces)
{
    const TFrameCase c = GetParam();
    const QImage picture = Gradient(200, 150);
    QImage magnifier(84, 84, QImage::Format_RGB32);
    // 84 pixels hold 21 blocks of 4, so the columns show the source pixels 90 to 110.
    DrawMagnifierImage(magnifier, picture, 100, 70, c.Spot);

    for (int d = 0; d < 84; ++d) {
        SCOPED_TRACE(testing::Message() << "line " << d);
        const bool onBlack = d == c.Black0 || d == c.Black1;
        const bool onWhite = d == c.Black0 - 1 || d == c.Black1 + 1;
        const bool inside = d > c.Black0 && d < c.Black1;
        // Walk the frame's top edge: inside its span every pixel is frame-coloured.
        if (d >= c.Black0 && d <= c.Black1) {
            ASSERT_EQ(Hex(At(magnifier, d, c.Black0)), "000000");
        }
        // The white frame is one pixel longer at both ends, so its corners are checked too.
        if (d >= c.Black0 - 1 && d <= c.Black1 + 1) {
            ASSERT_EQ(Hex(At(magnifier, d, c.Black0 - 1)), "FFFFFF");
        }
        // Along the centre row, away from the frame, each pixel shows its source block.
        if (!onBlack && !onWhite) {
            // For d from 40 to 43, d / 4 is 10 and the source is column 100, the pointer's own.
            const int source = 100 - 10 + d / 4;
            ASSERT_EQ(Hex(At(magnifier, d, 41)), Hex(At(picture, source, 70)))
                << (inside ? "inside" : "outside");
        }
    }
    EXPECT_EQ(Hex(At(magnifier, 40, 40)), Hex(At(picture, 100, 70)));
    EXPECT_EQ(Hex(At(magnifier, 43, 43)), Hex(At(picture, 100, 70)));
    EXPECT_EQ(Hex(At(magnifier, c.Black0, 41)), "000000");
    EXPECT_EQ(Hex(At(magnifier, c.Black1, 41)), "000000");
    EXPECT_EQ(Hex(At(magnifier, c.Black0 - 1, 41)), "FFFFFF");
    EXPECT_EQ(Hex(At(magnifier, c.Black1 + 1, 41)), "FFFFFF");
    EXPECT_EQ(Hex(At(magnifier, 41, c.Black1)), "000000");
}

// The lines follow from the spot's blocks around 40..43: a spot of 3 fills 36 to 47, which puts
// black at 35 and 48; a spot of 9 fills 24 to 59, which puts it at 23 and 60.
INSTANTIATE_TEST_SUITE_P(Spot, Magnifier,
                         testing::Values(TFrameCase{1, 39, 44}, TFrameCase{3, 35, 48},
                                         TFrameCase{9, 23, 60}),
                         [](const testing::TestParamInfo<TFrameCase>& Info) {
                             return "Spot" + std::to_string(Info.param.Spot);
                         });

TEST(MagnifierAtTheEdge, ShowsWhiteWhereTheSquareLeavesThePictureAndKeepsTheFullFrame)
{
    const QImage picture = Filled(100, 100, qRgb(10, 200, 30));
    QImage magnifier(84, 84, QImage::Format_RGB32);
    // A colour that neither the picture nor the frames have, so a pixel left undrawn shows.
    magnifier.fill(qRgb(1, 2, 3));
    DrawMagnifierImage(magnifier, picture, 0, 0, 9);

    EXPECT_EQ(Hex(At(magnifier, 0, 0)), "FFFFFF");
    // Column 39 belongs to block 9, which is source column -1; column 40 begins source column 0.
    EXPECT_EQ(Hex(At(magnifier, 39, 50)), "FFFFFF") << "the column left of the picture";
    EXPECT_EQ(Hex(At(magnifier, 50, 39)), "FFFFFF") << "the row above the picture";
    EXPECT_EQ(Hex(At(magnifier, 40, 40)), "0AC81E");
    EXPECT_EQ(Hex(At(magnifier, 83, 83)), "0AC81E");
    EXPECT_EQ(Hex(At(magnifier, 23, 23)), "000000");
    EXPECT_EQ(Hex(At(magnifier, 23, 60)), "000000");
    EXPECT_EQ(Hex(At(magnifier, 60, 30)), "000000");
    EXPECT_EQ(Hex(At(magnifier, 22, 22)), "FFFFFF");
    // The picture covers this place, so white can only come from the outer frame.
    EXPECT_EQ(Hex(At(magnifier, 61, 61)), "FFFFFF");
}

} // namespace

namespace {

// The magnifier as it was drawn with one division per pixel, to hold the table to it.
QImage MagnifierByDivision(QSize Size, const QImage& Picture, int X, int Y, int Spot)
{
    QImage expected(Size, QImage::Format_RGB32);
    const int w = Size.width();
    const int h = Size.height();
    // A width of 84 gives a reach of 10 and a side of 21; a width of 3 gives a reach of 0, a
    // single source pixel. The height takes its side from the width as well.
    const int reach = (w / 4) / 2;
    const int side = 2 * reach + 1;
    for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
            // Multiplying before dividing keeps the last column in range for odd sizes: at a width
            // of 85, 84 * 21 / 85 is 20, the last of the 21 source columns.
            const int sx = X - reach + dx * side / w;
            const int sy = Y - reach + dy * side / h;
            const bool inside = sx >= 0 && sx < Picture.width() && sy >= 0 && sy < Picture.height();
            expected.setPixel(dx, dy, inside ? Picture.pixel(sx, sy) | 0xFF000000 : 0xFFFFFFFF);
        }
    }
    // Half the width of the spot's blocks, counted from the middle: a spot of 9 gives 18, so
    // around 42 the blocks fill 24 to 59.
    const int ring = (Spot / 2) * 4 + 2;
    const int c = w / 2;
    // The black ring lies one pixel outside the blocks and the white ring two: 23 and 60, then 22
    // and 61 for a spot of 9 at a width of 84.
    for (const auto& [grow, colour] : {std::pair{1, 0xFF000000u}, std::pair{2, 0xFFFFFFFFu}}) {
        for (int i = c - ring - grow; i < c + ring + grow; ++i) {
            for (const QPoint p : {QPoint(i, c - ring - grow), QPoint(i, c + ring + grow - 1),
                                   QPoint(c - ring - grow, i), QPoint(c + ring + grow - 1, i)}) {
                // On small images part of a ring, or the whole of it, falls outside and is left
                // out.
                if (expected.rect().contains(p))
                    expected.setPixel(p, colour);
            }
        }
    }
    return expected;
}

TEST(MagnifierTable, GivesThePixelsOfTheDivisionAtEverySpotEdgeAndSize)
{
    const QImage picture = Gradient(37, 29);
    // The four corners and the middle of the 37 x 29 picture, a point near its edge, and three
    // points off it. From (-30, -30) even a reach of 10 finds no pixel of the picture.
    const QPoint places[] = {{0, 0},  {18, 14}, {36, 28}, {36, 0},   {0, 28},
                             {3, 25}, {-4, 5},  {40, 31}, {-30, -30}};
    // An exact multiple of 21, a size that gives uneven blocks, one too small for the larger
    // frames, and one that shows a single source pixel.
    for (const QSize size : {QSize(84, 84), QSize(85, 83), QSize(10, 10), QSize(3, 7)}) {
        // The table is built from the size alone, so one serves all places and spots.
        const TMagnifierTable table(size);
        for (const QPoint place : places) {
            for (const int spot : {1, 3, 5, 7, 9}) {
                SCOPED_TRACE(testing::Message()
                             << size.width() << "x" << size.height() << " at " << place.x() << ","
                             << place.y() << " spot " << spot);
                QImage drawn(size, QImage::Format_RGB32);
                drawn.fill(qRgb(1, 2, 3));
                DrawMagnifierImage(drawn, table, picture, place.x(), place.y(), spot);
                // Whole images are compared, and the trace above tells which size, place and spot
                // differed.
                ASSERT_TRUE(drawn ==
                            MagnifierByDivision(size, picture, place.x(), place.y(), spot));
            }
        }
    }
}

} // namespace
