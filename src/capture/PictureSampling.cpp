/*
 * Reads colours out of a captured picture and paints the magnifier from it. The sampling functions
 * share one collector, which pulls the point inside the picture and cuts the square at its edges,
 * so mean and spread cover the same pixels. The magnifier instead keeps the point as given and
 * leaves what lies outside white. Its offset table depends on the bitmap's size alone and can be
 * reused while that size stays. Pixels are accessed as 32-bit values, so pictures and bitmap must
 * have such a format.
 */
#include "capture/PictureSampling.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int LargestSpot = 9;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

TColor PixelAt(const QImage& Picture, int X, int Y)
{
    return PixelColor(reinterpret_cast<const QRgb*>(Picture.constScanLine(Y))[X]);
}

// Outline of the rectangle from (Left, Top) to (Right, Bottom), right and bottom exclusive,
// clipped to the image.
void FrameRect(QImage& Image, int Left, int Top, int Right, int Bottom, QRgb Colour)
{
    const int w = Image.width();
    const int h = Image.height();
    // bits() detaches a shared image, so it is called once here and not per pixel. put() drops
    // points outside the image, since a frame can overhang a small bitmap.
    uchar* bits = Image.bits();
    const qsizetype stride = Image.bytesPerLine();
    auto put = [&](int x, int y) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = Colour;
    };
    for (int x = Left; x < Right; ++x) {
        put(x, Top);
        put(x, Bottom - 1);
    }
    for (int y = Top; y < Bottom; ++y) {
        put(Left, y);
        put(Right - 1, y);
    }
}

} // namespace

namespace {

// The spot's pixels, column by column, as SampleSpot describes.
struct TSpotPixels {
    std::array<TColor, LargestSpot * LargestSpot> Colours{};
    size_t Count = 0;

    std::span<const TColor> All() const { return {Colours.data(), Count}; }
};

TSpotPixels SpotPixels(const QImage& Picture, int X, int Y, int Spot)
{
    TSpotPixels spot;
    const int maxX = Picture.width() - 1;
    const int maxY = Picture.height() - 1;
    X = std::clamp(X, 0, maxX);
    Y = std::clamp(Y, 0, maxY);
    // The cap of 9 keeps the pixel count within the 81 entries of Colours. Spot 5 gives half 2, so
    // columns X - 2 to X + 2; Spot 3 at the corner (0, 0) reads 4 pixels.
    const int half = std::clamp(Spot, 1, LargestSpot) / 2;
    for (int x = std::max(X - half, 0); x <= std::min(X + half, maxX); ++x) {
        for (int y = std::max(Y - half, 0); y <= std::min(Y + half, maxY); ++y)
            spot.Colours[spot.Count++] = PixelAt(Picture, x, y);
    }
    return spot;
}

} // namespace

TColor SampleSpot(const QImage& Picture, int X, int Y, int Spot)
{
    if (Picture.isNull())
        return 0;
    const TSpotPixels spot = SpotPixels(Picture, X, Y, Spot);
    if (spot.Count == 1)
        return spot.Colours[0];
    return AverageColorList(camArithmeticMean, spot.All());
}

namespace {

int Spread(std::span<const TColor> Colours)
{
    // Each channel's lowest and highest level at once: the low byte of each pair the lowest.
    std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
    for (const TColor colour : Colours) {
        for (size_t channel = 0; channel < 3; ++channel) {
            const int level = int((colour >> (8 * channel)) & 0xFF);
            low[channel] = std::min(low[channel], level);
            high[channel] = std::max(high[channel], level);
        }
    }
    // The closing 0 covers an empty list, where each difference would be 0 - 255 = -255.
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2], 0});
}

} // namespace

int SpotSpread(const QImage& Picture, int X, int Y, int Spot)
{
    return ReadSpot(Picture, X, Y, Spot).Spread;
}

TSpotReading ReadSpot(const QImage& Picture, int X, int Y, int Spot)
{
    if (Picture.isNull())
        return {};
    const TSpotPixels spot = SpotPixels(Picture, X, Y, Spot);
    if (spot.Count == 1)
        return {spot.Colours[0], 0};
    return {AverageColorList(camArithmeticMean, spot.All()), Spread(spot.All())};
}

TMagnifierTable::TMagnifierTable(QSize ASize) : Size(ASize)
{
    const int reach = (Size.width() / 4) / 2;
    const int side = 2 * reach + 1;
    auto offsets = [&](int Length) {
        std::vector<int> table(size_t(std::max(Length, 0)));
        // At length 84 reach is 10 and side 21: d = 0 to 3 gives -10, d = 40 to 43 gives 0 and d =
        // 83 gives 10.
        for (int d = 0; d < Length; ++d)
            table[size_t(d)] = d * side / Length - reach;
        return table;
    };
    Columns = offsets(Size.width());
    Rows = offsets(Size.height());
}

void DrawMagnifierImage(QImage& Magnifier, const TMagnifierTable& Table, const QImage& Picture,
                        int X, int Y, int Spot)
{
    // The call below builds a table that fits, so it comes back here once and passes this test.
    if (Table.Size != Magnifier.size()) {
        DrawMagnifierImage(Magnifier, Picture, X, Y, Spot);
        return;
    }
    const int w = Magnifier.width();
    const int h = Magnifier.height();
    // Spot 3 gives ring 6: with centre 42 the black frame runs from 35 to 48, around the blocks at
    // 36 to 47.
    const int ring = (Spot / 2) * 4 + 2;
    const int centre = w / 2;

    // The columns inside the picture form one run, since the offsets never decrease; left and
    // right of it the bitmap stays white.
    const int pictureWidth = Picture.width();
    const int pictureHeight = Picture.height();
    const auto columns = Table.Columns.begin();
    // With X = 3 at width 84 the first offset of at least -3 is at column 28, so columns 0 to 27
    // stay white.
    const int firstInside = int(std::lower_bound(columns, columns + w, -X) - columns);
    const int pastInside = int(std::lower_bound(columns, columns + w, pictureWidth - X) - columns);
    uchar* bits = Magnifier.bits();
    const qsizetype stride = Magnifier.bytesPerLine();
    for (int dy = 0; dy < h; ++dy) {
        auto* row = reinterpret_cast<QRgb*>(bits + dy * stride);
        // A row showing the same source row as the one above is a copy of it.
        if (dy > 0 && Table.Rows[size_t(dy)] == Table.Rows[size_t(dy) - 1]) {
            // The frames are drawn after this loop, so the row above holds only picture pixels and
            // white.
            std::copy_n(reinterpret_cast<const QRgb*>(bits + (dy - 1) * stride), w, row);
            continue;
        }
        const int sy = Y + Table.Rows[size_t(dy)];
        // Must precede constScanLine(), which needs a row inside the picture.
        if (sy < 0 || sy >= pictureHeight || firstInside >= pastInside) {
            std::fill(row, row + w, White);
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(Picture.constScanLine(sy));
        std::fill(row, row + firstInside, White);
        for (int dx = firstInside; dx < pastInside; ++dx)
            row[dx] = source[X + columns[dx]] | 0xFF000000;
        std::fill(row + pastInside, row + w, White);
    }
    FrameRect(Magnifier, centre - ring - 1, centre - ring - 1, centre + ring + 1, centre + ring + 1,
              Black);
    FrameRect(Magnifier, centre - ring - 2, centre - ring - 2, centre + ring + 2, centre + ring + 2,
              White);
}

void DrawMagnifierImage(QImage& Magnifier, const QImage& Picture, int X, int Y, int Spot)
{
    DrawMagnifierImage(Magnifier, TMagnifierTable(Magnifier.size()), Picture, X, Y, Spot);
}
