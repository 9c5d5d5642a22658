#include "capture/PictureSampling.h"

#include <algorithm>
#include <array>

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
    auto put = [&](int x, int y) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            reinterpret_cast<QRgb*>(Image.scanLine(y))[x] = Colour;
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

}  // namespace

TColor SampleSpot(const QImage& Picture, int X, int Y, int Spot)
{
    if (Picture.isNull())
        return 0;
    const int maxX = Picture.width() - 1;
    const int maxY = Picture.height() - 1;
    X = std::clamp(X, 0, maxX);
    Y = std::clamp(Y, 0, maxY);
    if (Spot <= 1)
        return PixelAt(Picture, X, Y);

    const int half = std::min(Spot, LargestSpot) / 2;
    const int x0 = std::max(X - half, 0);
    const int x1 = std::min(X + half, maxX);
    const int y0 = std::max(Y - half, 0);
    const int y1 = std::min(Y + half, maxY);
    std::array<TColor, LargestSpot * LargestSpot> colours;
    size_t count = 0;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y)
            colours[count++] = PixelAt(Picture, x, y);
    }
    return AverageColorList(camArithmeticMean, std::span<const TColor>(colours.data(), count));
}

void DrawMagnifierImage(QImage& Magnifier, const QImage& Picture, int X, int Y, int Spot)
{
    const int w = Magnifier.width();
    const int h = Magnifier.height();
    const int ring = (Spot / 2) * 4 + 2;
    const int centre = w / 2;
    const int reach = (w / 4) / 2;
    const int side = 2 * reach + 1;

    // Destination pixel d shows source pixel first + d * side / length, as a stretched copy
    // of the square onto the whole bitmap does. The picture's size is read once: the writes
    // to the bitmap would otherwise make the compiler ask for it at every pixel.
    const int pictureWidth = Picture.width();
    const int pictureHeight = Picture.height();
    for (int dy = 0; dy < h; ++dy) {
        auto* row = reinterpret_cast<QRgb*>(Magnifier.scanLine(dy));
        const int sy = Y - reach + dy * side / h;
        if (sy < 0 || sy >= pictureHeight) {
            std::fill(row, row + w, White);
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(Picture.constScanLine(sy));
        for (int dx = 0; dx < w; ++dx) {
            const int sx = X - reach + dx * side / w;
            row[dx] = sx >= 0 && sx < pictureWidth ? (source[sx] | 0xFF000000) : White;
        }
    }
    FrameRect(Magnifier, centre - ring - 1, centre - ring - 1, centre + ring + 1, centre + ring + 1, Black);
    FrameRect(Magnifier, centre - ring - 2, centre - ring - 2, centre + ring + 2, centre + ring + 2, White);
}
