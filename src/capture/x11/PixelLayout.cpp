#include "capture/x11/PixelLayout.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include <QThread>

#include "base/Exception.h"

namespace {

constexpr int MaxChannelBits = 16; // keeps a channel's table at 64 Ki entries at most
constexpr qsizetype PixelsPerBand = 256 * 1024;
constexpr qsizetype MaxBands = 16; // threads for one picture at most

std::string HexText(uint32_t Value)
{
    char text[12];
    std::snprintf(text, sizeof text, "0x%X", unsigned(Value));
    return text;
}

uint32_t PixelBits(int BitsPerPixel)
{
    return BitsPerPixel == 32 ? ~0u : (1u << BitsPerPixel) - 1;
}

// The pixel value at P, its bytes in the image byte order; spelled out for each size, since a
// loop over the bytes is left as a loop with variable shifts.
template <int Bytes, bool MostSignificantFirst>
uint32_t LoadPixel(const uint8_t* P)
{
    if constexpr (Bytes == 1) {
        return P[0];
    } else if constexpr (Bytes == 2) {
        return MostSignificantFirst ? uint32_t(P[0]) << 8 | P[1] : uint32_t(P[1]) << 8 | P[0];
    } else if constexpr (Bytes == 3) {
        return MostSignificantFirst ? uint32_t(P[0]) << 16 | uint32_t(P[1]) << 8 | P[2]
                                    : uint32_t(P[2]) << 16 | uint32_t(P[1]) << 8 | P[0];
    } else {
        uint32_t word;
        std::memcpy(&word, P, sizeof word);
        constexpr bool hostOrder =
            MostSignificantFirst == (std::endian::native == std::endian::big);
        return hostOrder ? word : __builtin_bswap32(word);
    }
}

} // namespace

qsizetype RowStride(const TPixelLayout& Layout, int Width)
{
    const qsizetype bits = qsizetype(Width) * Layout.BitsPerPixel;
    const qsizetype pad = Layout.ScanlinePad;
    return (bits + pad - 1) / pad * pad / 8;
}

bool IsRGB32(const TPixelLayout& Layout)
{
    const bool hostOrder =
        Layout.MostSignificantByteFirst == (std::endian::native == std::endian::big);
    return Layout.RedMask == 0xFF0000 && Layout.GreenMask == 0x00FF00 &&
        Layout.BlueMask == 0x0000FF && Layout.BitsPerPixel == 32 && hostOrder;
}

TPixelConverter::TPixelConverter(const TPixelLayout& Layout) : FLayout(Layout)
{
    const int bpp = Layout.BitsPerPixel;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        throw Exception("Cannot read pixels of " + std::to_string(bpp) + " bits");
    if (Layout.ScanlinePad != 8 && Layout.ScanlinePad != 16 && Layout.ScanlinePad != 32)
        throw Exception("Cannot read rows padded to " + std::to_string(Layout.ScanlinePad) +
                        " bits");

    const std::array<uint32_t, 3> masks = {Layout.RedMask, Layout.GreenMask, Layout.BlueMask};
    const uint32_t overlap = (Layout.RedMask & Layout.GreenMask) |
        (Layout.RedMask & Layout.BlueMask) | (Layout.GreenMask & Layout.BlueMask);
    for (size_t i = 0; i < masks.size(); ++i) {
        const uint32_t mask = masks[i];
        const int shift = std::countr_zero(mask);
        const int bits = std::popcount(mask);
        // A run of ones shifted down to bit 0 is one less than a power of two.
        const bool oneRun = mask != 0 && std::has_single_bit((uint64_t(mask) >> shift) + 1);
        if (!oneRun || bits > MaxChannelBits || (mask & ~PixelBits(bpp)) != 0 || overlap != 0)
            throw Exception("Cannot read pixels with the channel masks " + HexText(Layout.RedMask) +
                            ", " + HexText(Layout.GreenMask) + " and " + HexText(Layout.BlueMask));

        TChannel& channel = FChannels[i];
        channel.Shift = shift;
        channel.Max = (1u << bits) - 1;
        channel.Table.resize(size_t(channel.Max) + 1);
        const int place = 16 - 8 * int(i); // red, green, blue in 0x00RRGGBB
        for (uint32_t v = 0; v <= channel.Max; ++v) {
            // round(v * 255 / Max) in integers; never a half, since Max is odd.
            const uint32_t scaled = (v * 510 + channel.Max) / (2 * channel.Max);
            channel.Table[v] = scaled << place;
        }
    }

    // A pixel of up to 16 bits is looked up whole: one load instead of three.
    if (bpp <= 16) {
        FWhole.resize(size_t(PixelBits(bpp)) + 1);
        for (uint32_t p = 0; p < FWhole.size(); ++p)
            FWhole[p] = 0xFF000000u | Scaled(FChannels[0], p) | Scaled(FChannels[1], p) |
                Scaled(FChannels[2], p);
    }
    const bool msb = Layout.MostSignificantByteFirst;
    switch (bpp) {
    case 8:
        FConvertRow = &ConvertWholeRow<1, false>;
        break;
    case 16:
        FConvertRow = msb ? &ConvertWholeRow<2, true> : &ConvertWholeRow<2, false>;
        break;
    case 24:
        FConvertRow = msb ? &ConvertRow<3, true> : &ConvertRow<3, false>;
        break;
    default:
        FConvertRow = msb ? &ConvertRow<4, true> : &ConvertRow<4, false>;
        break;
    }
}

uint32_t TPixelConverter::Scaled(const TChannel& Channel, uint32_t Pixel)
{
    return Channel.Table[(Pixel >> Channel.Shift) & Channel.Max];
}

template <int Bytes, bool MostSignificantFirst>
void TPixelConverter::ConvertRow(const TPixelConverter& Converter, const uint8_t* Source,
                                 QRgb* Target, int Width)
{
    // Copied to locals: the stores to Target could otherwise alias the converter's fields
    // and force them to be read again for every pixel.
    const auto& [r, g, b] = Converter.FChannels;
    const uint32_t* const red = r.Table.data();
    const uint32_t* const green = g.Table.data();
    const uint32_t* const blue = b.Table.data();
    const int redShift = r.Shift, greenShift = g.Shift, blueShift = b.Shift;
    const uint32_t redMax = r.Max, greenMax = g.Max, blueMax = b.Max;
    for (int x = 0; x < Width; ++x) {
        const uint32_t p = LoadPixel<Bytes, MostSignificantFirst>(Source + qsizetype(x) * Bytes);
        Target[x] = 0xFF000000u | red[(p >> redShift) & redMax] |
            green[(p >> greenShift) & greenMax] | blue[(p >> blueShift) & blueMax];
    }
}

template <int Bytes, bool MostSignificantFirst>
void TPixelConverter::ConvertWholeRow(const TPixelConverter& Converter, const uint8_t* Source,
                                      QRgb* Target, int Width)
{
    const uint32_t* const whole = Converter.FWhole.data();
    for (int x = 0; x < Width; ++x)
        Target[x] = whole[LoadPixel<Bytes, MostSignificantFirst>(Source + qsizetype(x) * Bytes)];
}

QImage TPixelConverter::ToRGB32(const uint8_t* Source, QSize Size) const
{
    QImage picture(Size, QImage::Format_RGB32);
    if (picture.isNull())
        throw Exception("Not enough memory for the desktop picture");
    const qsizetype stride = RowStride(FLayout, Size.width());
    uchar* const target = picture.bits();
    const qsizetype targetStride = picture.bytesPerLine();
    const auto convertRows = [&](int First, int End) {
        for (int y = First; y < End; ++y)
            FConvertRow(*this, Source + stride * y,
                        reinterpret_cast<QRgb*>(target + targetStride * y), Size.width());
    };

    // The conversion is bound by arithmetic rather than memory: bands of rows go to threads of
    // their own, the first to the calling thread. Creating a thread costs tens of microseconds,
    // so small pictures stay on one.
    const qsizetype pixels = qsizetype(Size.width()) * Size.height();
    const int bands = int(std::clamp<qsizetype>(
        std::min<qsizetype>(pixels / PixelsPerBand, QThread::idealThreadCount()), 1, MaxBands));
    const int bandRows = (Size.height() + bands - 1) / bands;
    std::vector<std::jthread> helpers;
    helpers.reserve(size_t(bands));
    int unclaimed = bandRows;
    for (; unclaimed < Size.height(); unclaimed += bandRows) {
        try {
            helpers.emplace_back(convertRows, unclaimed,
                                 std::min(Size.height(), unclaimed + bandRows));
        } catch (const std::system_error&) {
            break; // no thread to be had: the calling thread does the rest
        }
    }
    convertRows(0, std::min(Size.height(), bandRows));
    convertRows(unclaimed, Size.height());
    helpers.clear(); // joins them
    return picture;
}
