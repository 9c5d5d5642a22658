#include "capture/screencopy/ShmPixels.h"

#include <cstring>
#include <vector>

#include <wayland-client-protocol.h>

namespace {

struct TFormatRow {
    uint32_t Format;
    TShmLayout Layout;
};

// wl_shm's formats name the channels from the most significant bit of a little-endian word:
// XRGB8888 keeps blue in the first byte.
constexpr TFormatRow Formats[] = {
    {WL_SHM_FORMAT_XRGB8888, {4, 2, 1, 0}}, {WL_SHM_FORMAT_ARGB8888, {4, 2, 1, 0}},
    {WL_SHM_FORMAT_XBGR8888, {4, 0, 1, 2}}, {WL_SHM_FORMAT_ABGR8888, {4, 0, 1, 2}},
    {WL_SHM_FORMAT_RGBX8888, {4, 3, 2, 1}}, {WL_SHM_FORMAT_RGBA8888, {4, 3, 2, 1}},
    {WL_SHM_FORMAT_BGRX8888, {4, 1, 2, 3}}, {WL_SHM_FORMAT_BGRA8888, {4, 1, 2, 3}},
    {WL_SHM_FORMAT_RGB888, {3, 2, 1, 0}},   {WL_SHM_FORMAT_BGR888, {3, 0, 1, 2}},
};

bool IsRgb32(const TShmLayout& Layout)
{
    return Layout.BytesPerPixel == 4 && Layout.Red == 2 && Layout.Green == 1 && Layout.Blue == 0;
}

const uchar* SourceRow(const TShmPixels& Pixels, int Row)
{
    const int stored = Pixels.YInverted ? Pixels.Height - 1 - Row : Row;
    return Pixels.Data + qsizetype(stored) * Pixels.Stride;
}

// The buffer's column or row that target position Index of Count lies on.
int SourceIndex(int Index, int Count, int SourceCount)
{
    return int(qint64(Index) * SourceCount / Count);
}

} // namespace

std::optional<TShmLayout> ShmLayoutOf(uint32_t Format)
{
    for (const TFormatRow& row : Formats) {
        if (row.Format == Format)
            return row.Layout;
    }
    return std::nullopt;
}

bool CopyShmPixels(const TShmPixels& Pixels, QImage& Target, const QRect& Place)
{
    const std::optional<TShmLayout> layout = ShmLayoutOf(Pixels.Format);
    if (!layout || Pixels.Width <= 0 || Pixels.Height <= 0 ||
        Pixels.Stride < Pixels.Width * layout->BytesPerPixel || Place.isEmpty())
        return false;
    const bool sameSize = Place.size() == QSize(Pixels.Width, Pixels.Height);
    if (sameSize && IsRgb32(*layout)) {
        // The compositor's usual format is the picture's own: rows are copied whole, and the
        // padding byte need not be set (see TPictureExcerpt).
        for (int y = 0; y < Place.height(); ++y)
            std::memcpy(Target.scanLine(Place.top() + y) + qsizetype(Place.left()) * 4,
                        SourceRow(Pixels, y), size_t(Pixels.Width) * 4);
        return true;
    }
    std::vector<int> columns(size_t(Place.width()));
    for (int x = 0; x < Place.width(); ++x)
        columns[size_t(x)] = SourceIndex(x, Place.width(), Pixels.Width) * layout->BytesPerPixel;
    for (int y = 0; y < Place.height(); ++y) {
        const uchar* source = SourceRow(Pixels, SourceIndex(y, Place.height(), Pixels.Height));
        auto* target = reinterpret_cast<QRgb*>(Target.scanLine(Place.top() + y)) + Place.left();
        for (int x = 0; x < Place.width(); ++x) {
            const uchar* pixel = source + columns[size_t(x)];
            target[x] = qRgb(pixel[layout->Red], pixel[layout->Green], pixel[layout->Blue]);
        }
    }
    return true;
}
