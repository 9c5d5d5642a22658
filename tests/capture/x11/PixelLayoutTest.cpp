/*
 * Feeds raw pixel bytes, described by channel masks, pixel size and byte order, through the
 * converter and checks the 32-bit RGB rows that come out. Most cases go through ConvertRow, which
 * pads one row to its stride, while the stride and large-picture tests call the converter
 * themselves with several rows. Rows are compared as hex text, so a failure shows the pixel
 * values. The last two tests fix which layouts the constructor refuses and which layout counts as
 * RGB32 on the host.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "capture/x11/PixelLayout.h"

namespace {

// The masks apply to the pixel value after its bytes have been put together in the given order:
// 0xF800 is the top five bits of a 16-bit pixel, whichever byte comes first in memory.
TPixelLayout Layout(uint32_t Red, uint32_t Green, uint32_t Blue, int BitsPerPixel,
                    bool MostSignificantFirst)
{
    TPixelLayout layout;
    layout.RedMask = Red;
    layout.GreenMask = Green;
    layout.BlueMask = Blue;
    layout.BitsPerPixel = BitsPerPixel;
    layout.MostSignificantByteFirst = MostSignificantFirst;
    return layout;
}

std::string Hex(const std::vector<QRgb>& Pixels)
{
    std::string text;
    for (const QRgb pixel : Pixels) {
        // Eight digits, a space and the terminating null take 10 of the 12 bytes, so no word is
        // cut short.
        char word[12];
        std::snprintf(word, sizeof word, "%08X ", unsigned(pixel));
        text += word;
    }
    return text;
}

// Reads the scan line as 32-bit pixels, so the picture must have a 32-bit format and hold row Y.
// The pixels are copied, which lets the result outlive the picture.
std::vector<QRgb> Row(const QImage& Picture, int Y)
{
    const auto* row = reinterpret_cast<const QRgb*>(Picture.constScanLine(Y));
    return std::vector<QRgb>(row, row + Picture.width());
}

// The width follows from the byte count, so Bytes must hold whole pixels: 10 bytes at 16 bits per
// pixel make a row of 5.
std::vector<QRgb> ConvertRow(const TPixelLayout& Layout, const std::vector<uint8_t>& Bytes)
{
    const int width = int(Bytes.size() * 8 / size_t(Layout.BitsPerPixel));
    std::vector<uint8_t> padded = Bytes;
    // Growing the vector fills just the added bytes. Two 24-bit pixels take 6 bytes, and the
    // stride of 8 adds two of 0xAA, which would show up as a wrong colour if they were read as
    // pixel data.
    padded.resize(size_t(RowStride(Layout, width)), 0xAA);
    // The temporary image lives until the end of this statement, long enough for Row to copy its
    // pixels.
    return Row(TPixelConverter(Layout).ToRGB32(padded.data(), QSize(width, 1)), 0);
}

constexpr bool Lsb = false;
constexpr bool Msb = true;

TEST(PixelConverter, ConvertsEachLayoutToRGB32)
{
    const struct {
        const char* Name;
        TPixelLayout Layout;
        // Bytes stand in memory order: with the least significant byte first, 0x00, 0xF8 is the
        // pixel 0xF800, pure red.
        std::vector<uint8_t> Bytes;
        // The top byte is 0xFF in each expected pixel, so the comparison also covers the byte that
        // holds no colour.
        std::vector<QRgb> Expected;
    } cases[] = {
        // 16 -> 0x84, 32 of 63 -> 0x82, 1 -> 0x08, 1 of 63 -> 0x04: the bits repeated, as scaling
        // gives.
        {"565",
         Layout(0xF800, 0x07E0, 0x001F, 16, Lsb),
         {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x10, 0x84, 0x21, 0x08},
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848284, 0xFF080408}},
        {"565, most significant byte first",
         Layout(0xF800, 0x07E0, 0x001F, 16, Msb),
         {0xF8, 0x00, 0x84, 0x10},
         {0xFFFF0000, 0xFF848284}},
        // The byte outside the masks is ignored.
        {"888 in 32 bits",
         Layout(0xFF0000, 0xFF00, 0xFF, 32, Lsb),
         {0xEE, 0xFF, 0xC0, 0x00, 0x34, 0xAB, 0x12, 0x77},
         {0xFFC0FFEE, 0xFF12AB34}},
        {"888 in 32 bits, most significant byte first",
         Layout(0xFF0000, 0xFF00, 0xFF, 32, Msb),
         {0x00, 0xC0, 0xFF, 0xEE},
         {0xFFC0FFEE}},
        {"888 BGR in 32 bits",
         Layout(0xFF, 0xFF00, 0xFF0000, 32, Lsb),
         {0xC0, 0xFF, 0xEE, 0x00},
         {0xFFC0FFEE}},
        {"888 in 24 bits",
         Layout(0xFF0000, 0xFF00, 0xFF, 24, Lsb),
         {0xEE, 0xFF, 0xC0, 0x34, 0xAB, 0x12},
         {0xFFC0FFEE, 0xFF12AB34}},
        {"888 in 24 bits, most significant byte first",
         Layout(0xFF0000, 0xFF00, 0xFF, 24, Msb),
         {0xC0, 0xFF, 0xEE, 0x12, 0xAB, 0x34},
         {0xFFC0FFEE, 0xFF12AB34}},
        // C0FFEE with its channels widened by bit replication (0x303FFFBB), by rounding
        // (0x302FFFBB), and with the two bits above the masks set; 0x200, 0x1FF and 0x002 are
        // 127.6, 127.4 and 0.498 in 8 bits.
        {"10-10-10",
         Layout(0x3FF00000, 0xFFC00, 0x3FF, 32, Lsb),
         {0xBB, 0xFF, 0x3F, 0x30, 0xBB, 0xFF, 0x2F, 0x30, 0xBB, 0xFF, 0x3F, 0xF0, 0x02, 0xFC, 0x07,
          0x20},
         {0xFFC0FFEE, 0xFFC0FFEE, 0xFFC0FFEE, 0xFF807F00}},
        {"10-10-10, most significant byte first",
         Layout(0x3FF00000, 0xFFC00, 0x3FF, 32, Msb),
         {0x30, 0x3F, 0xFF, 0xBB},
         {0xFFC0FFEE}},
        {"10-10-10 BGR",
         Layout(0x3FF, 0xFFC00, 0x3FF00000, 32, Lsb),
         {0x03, 0xFF, 0xBF, 0x3B},
         {0xFFC0FFEE}},
        // 2 of 7 -> 0x49, 1 of 3 -> 0x55.
        {"332 in 8 bits",
         Layout(0xE0, 0x1C, 0x03, 8, Lsb),
         {0xE0, 0x1C, 0x03, 0x49},
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF494955}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Hex(ConvertRow(c.Layout, c.Bytes)), Hex(c.Expected));
    }
}

// Every 8-bit value stored in 10 bits, by bit replication or by rounding, comes back exactly.
TEST(PixelConverter, GivesBackEvery8BitValueStoredIn10Bits)
{
    std::vector<uint8_t> bytes;
    std::vector<QRgb> expected;
    for (uint32_t v = 0; v < 256; ++v) {
        // For v = 192, replication gives 768 + 3 = 771 and rounding 192 * 1023 / 255 gives 770;
        // both must come back as 192. The added 255 is half the divisor 510, which makes the
        // integer division round to nearest.
        for (const uint32_t wide : {(v << 2) | (v >> 6), (v * 1023 * 2 + 255) / 510}) {
            const uint32_t pixel = (wide << 20) | (wide << 10) | wide;
            // Lowest byte first, to match the Lsb layout used below.
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(pixel >> (8 * i)));
            // Runs once for each widened form, so every v is expected twice in a row.
            expected.push_back(qRgb(int(v), int(v), int(v)));
        }
    }
    EXPECT_EQ(Hex(ConvertRow(Layout(0x3FF00000, 0xFFC00, 0x3FF, 32, Lsb), bytes)), Hex(expected));
}

TEST(PixelConverter, ReadsRowsAtTheirPaddedStride)
{
    const TPixelLayout layout = Layout(0xF800, 0x07E0, 0x001F, 16, Lsb);
    // Rows are padded to a multiple of four bytes: 6 bytes become 8, 15 become 16 and 5 become 8.
    EXPECT_EQ(RowStride(layout, 3), 8);
    EXPECT_EQ(RowStride(Layout(0xFF0000, 0xFF00, 0xFF, 24, Lsb), 5), 16);
    EXPECT_EQ(RowStride(Layout(0xE0, 0x1C, 0x03, 8, Lsb), 5), 8);
    // Two rows of three pixels, each followed by two filler bytes. Stepping by 6 bytes instead of
    // 8 would start the second row on the filler.
    const uint8_t rows[] = {0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8, 0xAA, 0xAA,
                            0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0xAA, 0xAA};
    const QImage picture = TPixelConverter(layout).ToRGB32(rows, QSize(3, 2));
    ASSERT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(Hex(Row(picture, 0)), Hex({0xFFFF0000, 0xFFFF0000, 0xFFFF0000}));
    EXPECT_EQ(Hex(Row(picture, 1)), Hex({0xFF0000FF, 0xFF0000FF, 0xFF0000FF}));
}

// Large enough to be split into bands converted side by side: each row lands at its place.
TEST(PixelConverter, ConvertsEveryRowOfALargePicture)
{
    const QSize size(1000, 1200);
    const TPixelLayout layout = Layout(0xFF0000, 0xFF00, 0xFF, 24, Lsb);
    const qsizetype stride = RowStride(layout, size.width());
    std::vector<uint8_t> rows(size_t(stride * size.height()));
    const auto rowColour = [](int Y) {
        // The product wraps modulo 2^32 and its upper 24 bits become the colour, so neighbouring
        // rows differ clearly: row 0 is black and row 1 is 0x9E3779. A row written to its
        // neighbour's place is therefore noticed.
        return QRgb(0xFF000000u | ((uint32_t(Y) * 2654435761u) >> 8));
    };
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            for (int i = 0; i < 3; ++i)
                rows[size_t(stride * y + 3 * x + i)] = uint8_t(rowColour(y) >> (8 * i));
        }
    }
    const QImage picture = TPixelConverter(layout).ToRGB32(rows.data(), size);
    // Counting the wrong rows gives one short failure instead of up to 1200 long ones.
    int wrongRows = 0;
    for (int y = 0; y < size.height(); ++y)
        wrongRows += Row(picture, y) != std::vector<QRgb>(size_t(size.width()), rowColour(y));
    EXPECT_EQ(wrongRows, 0);
}

TEST(PixelConverter, RefusesLayoutsItCannotRead)
{
    // Each entry breaks one rule. For instance, 0x1FF00 shares bit 16 with the red mask, and
    // 0xFF0000 needs 24 bits where the pixel has 16.
    const struct {
        const char* Name;
        TPixelLayout Layout;
    } cases[] = {
        {"12 bits per pixel", Layout(0xF00, 0x0F0, 0x00F, 12, Lsb)},
        {"a mask in two runs", Layout(0xF0F000, 0x0F00, 0xFF, 32, Lsb)},
        {"overlapping masks", Layout(0xFF0000, 0x1FF00, 0xFF, 32, Lsb)},
        {"a mask beyond the pixel", Layout(0xFF0000, 0xFF00, 0xFF, 16, Lsb)},
        {"a channel of 17 bits", Layout(0xFFFF8000, 0x7F00, 0xFF, 32, Lsb)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(TPixelConverter{c.Layout}, Exception);
    }
}

TEST(IsRGB32, OnlyFor888In32BitsOfTheHostByteOrder)
{
    // True on a big-endian machine, which makes it the byte-order argument that matches the host.
    // The later cases keep it and vary the pixel size, the channel order or the channel width
    // instead.
    const bool host = std::endian::native == std::endian::big;
    EXPECT_TRUE(IsRGB32(Layout(0xFF0000, 0xFF00, 0xFF, 32, host)));
    EXPECT_FALSE(IsRGB32(Layout(0xFF0000, 0xFF00, 0xFF, 32, !host)));
    EXPECT_FALSE(IsRGB32(Layout(0xFF0000, 0xFF00, 0xFF, 24, host)));
    EXPECT_FALSE(IsRGB32(Layout(0xFF, 0xFF00, 0xFF0000, 32, host)));
    EXPECT_FALSE(IsRGB32(Layout(0x3FF00000, 0xFFC00, 0x3FF, 32, host)));
}

} // namespace
