// The compositor's buffers copied into the picture: every format of 8 bits a channel, its
// rows upside down or padded, and a buffer sampled to another size.
#include <gtest/gtest.h>

#include <vector>

#include <wayland-client-protocol.h>

#include "capture/screencopy/ShmPixels.h"

namespace {

// The buffer's pixels as the format's definition lays them out: a little-endian word whose
// channels the name lists from the most significant bits down.
struct TFormatCase {
    const char* Name;
    uint32_t Format;
    int Bytes;
    int RedShift, GreenShift, BlueShift, PadShift; // PadShift < 0: no padding byte
};

const TFormatCase FormatCases[] = {
    {"XRGB8888", WL_SHM_FORMAT_XRGB8888, 4, 16, 8, 0, 24},
    {"ARGB8888", WL_SHM_FORMAT_ARGB8888, 4, 16, 8, 0, 24},
    {"XBGR8888", WL_SHM_FORMAT_XBGR8888, 4, 0, 8, 16, 24},
    {"ABGR8888", WL_SHM_FORMAT_ABGR8888, 4, 0, 8, 16, 24},
    {"RGBX8888", WL_SHM_FORMAT_RGBX8888, 4, 24, 16, 8, 0},
    {"RGBA8888", WL_SHM_FORMAT_RGBA8888, 4, 24, 16, 8, 0},
    {"BGRX8888", WL_SHM_FORMAT_BGRX8888, 4, 8, 16, 24, 0},
    {"BGRA8888", WL_SHM_FORMAT_BGRA8888, 4, 8, 16, 24, 0},
    {"RGB888", WL_SHM_FORMAT_RGB888, 3, 16, 8, 0, -1},
    {"BGR888", WL_SHM_FORMAT_BGR888, 3, 0, 8, 16, -1},
};

// A buffer of Rows in the format, each row padded to Stride with 0xEE, the padding bytes of
// the pixels 0x5A (a half-transparent alpha must not reach the picture).
std::vector<uchar> Encode(const TFormatCase& Case, const std::vector<std::vector<QRgb>>& Rows,
                          int Stride)
{
    std::vector<uchar> bytes(Rows.size() * size_t(Stride), 0xEE);
    for (size_t y = 0; y < Rows.size(); ++y) {
        for (size_t x = 0; x < Rows[y].size(); ++x) {
            const QRgb c = Rows[y][x];
            uint32_t word = (uint32_t(qRed(c)) << Case.RedShift) |
                (uint32_t(qGreen(c)) << Case.GreenShift) | (uint32_t(qBlue(c)) << Case.BlueShift);
            if (Case.PadShift >= 0)
                word |= uint32_t(0x5A) << Case.PadShift;
            for (int b = 0; b < Case.Bytes; ++b)
                bytes[y * size_t(Stride) + x * size_t(Case.Bytes) + size_t(b)] =
                    uchar(word >> (8 * b));
        }
    }
    return bytes;
}

QRgb Rgb(const QImage& Image, int X, int Y)
{
    return Image.pixel(X, Y) | 0xFF000000u;
}

TEST(CopyShmPixels, KeepsEveryChannelOfEachFormatUprightAndPastThePadding)
{
    const std::vector<std::vector<QRgb>> rows = {
        {qRgb(0x12, 0x34, 0x56), qRgb(0xFE, 0x01, 0x80)},
        {qRgb(0x00, 0xFF, 0x7F), qRgb(0xA0, 0xB0, 0xC0)},
        {qRgb(0x01, 0x02, 0x03), qRgb(0xFF, 0xFF, 0xFF)},
    };
    for (const TFormatCase& format : FormatCases) {
        for (const bool inverted : {false, true}) {
            SCOPED_TRACE(std::string(format.Name) + (inverted ? ", y-inverted" : ""));
            std::vector<std::vector<QRgb>> stored = rows;
            if (inverted)
                std::reverse(stored.begin(), stored.end());
            const int stride = 2 * format.Bytes + 5;
            const std::vector<uchar> bytes = Encode(format, stored, stride);
            QImage target(4, 5, QImage::Format_RGB32);
            target.fill(Qt::black);
            const TShmPixels pixels{bytes.data(), format.Format, 2, 3, stride, inverted};
            ASSERT_TRUE(CopyShmPixels(pixels, target, QRect(1, 2, 2, 3)));
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 2; ++x)
                    EXPECT_EQ(Rgb(target, 1 + x, 2 + y), rows[size_t(y)][size_t(x)])
                        << x << "," << y;
            }
            // Nothing outside the place is written.
            EXPECT_EQ(Rgb(target, 0, 2), qRgb(0, 0, 0));
            EXPECT_EQ(Rgb(target, 3, 4), qRgb(0, 0, 0));
            EXPECT_EQ(Rgb(target, 1, 1), qRgb(0, 0, 0));
        }
    }
}

TEST(CopyShmPixels, SamplesAnotherSizeAtEachPixelsTopLeftCorner)
{
    // Six columns into four (1.5 device pixels a pixel) and two rows into one.
    std::vector<std::vector<QRgb>> rows(2);
    for (int x = 0; x < 6; ++x) {
        rows[0].push_back(qRgb(x, 0, 0));
        rows[1].push_back(qRgb(x, 1, 0));
    }
    const std::vector<uchar> bytes = Encode(FormatCases[0], rows, 6 * 4);
    QImage target(4, 1, QImage::Format_RGB32);
    const TShmPixels pixels{bytes.data(), WL_SHM_FORMAT_XRGB8888, 6, 2, 6 * 4, false};
    ASSERT_TRUE(CopyShmPixels(pixels, target, target.rect()));
    const int columns[] = {0, 1, 3, 4};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Rgb(target, x, 0), qRgb(columns[x], 0, 0)) << x;
}

TEST(CopyShmPixels, RefusesWhatItCannotReadExactly)
{
    const std::vector<uchar> bytes(64, 0);
    QImage target(2, 2, QImage::Format_RGB32);
    const struct {
        const char* Name;
        TShmPixels Pixels;
    } cases[] = {
        {"5 bits a channel", {bytes.data(), WL_SHM_FORMAT_RGB565, 2, 2, 4, false}},
        {"10 bits a channel", {bytes.data(), WL_SHM_FORMAT_XRGB2101010, 2, 2, 8, false}},
        {"a stride shorter than a row", {bytes.data(), WL_SHM_FORMAT_XRGB8888, 2, 2, 7, false}},
        {"no pixels", {bytes.data(), WL_SHM_FORMAT_XRGB8888, 0, 2, 8, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(CopyShmPixels(c.Pixels, target, target.rect()));
    }
}

} // namespace
