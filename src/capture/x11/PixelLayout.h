#pragma once
// The pixels of an X server's ZPixmap image (a TrueColor or DirectColor visual: channel masks,
// bits per pixel, image byte order, row padding) turned into Format_RGB32 rows. Pure
// arithmetic, no display: the capture reads the layout from the server and hands the bytes
// over.
#include <array>
#include <cstdint>
#include <vector>

#include <QImage>
#include <QSize>

struct TPixelLayout {
    // Each mask is one run of 1 to 16 bits inside the pixel's bits; the three do not overlap.
    uint32_t RedMask = 0xFF0000;
    uint32_t GreenMask = 0x00FF00;
    uint32_t BlueMask = 0x0000FF;
    int BitsPerPixel = 32; // 8, 16, 24 or 32
    int ScanlinePad = 32; // each row starts at a multiple of this many bits: 8, 16 or 32
    bool MostSignificantByteFirst = false; // the image byte order
};

// The bytes from one row's start to the next for Width pixels.
qsizetype RowStride(const TPixelLayout& Layout, int Width);

// True when rows in Layout already are Format_RGB32 on this machine (0x00RRGGBB words in its
// byte order), so that the server's bytes can become the picture as they are.
bool IsRGB32(const TPixelLayout& Layout);

class TPixelConverter final {
public:
    // Throws Exception when Layout breaks the rules above.
    explicit TPixelConverter(const TPixelLayout& Layout);

    // A new Format_RGB32 picture of Size (not empty; 0xFF in the padding byte) from
    // Size.height() rows of Size.width() pixels at Source, RowStride() bytes apart; large
    // pictures are converted in bands on several threads. A channel of n bits holding v
    // becomes round(v * 255 / (2^n - 1)): 8-bit channels are copied, a 10-bit value made from
    // an 8-bit one by bit replication or by rounding gives that 8-bit value back.
    QImage ToRGB32(const uint8_t* Source, QSize Size) const;

private:
    struct TChannel {
        int Shift = 0;
        uint32_t Max = 0; // the channel's largest value, 2^n - 1
        std::vector<uint32_t> Table; // value -> its 8-bit scaling, in place in 0x00RRGGBB
    };
    using TRowFunction = void (*)(const TPixelConverter&, const uint8_t*, QRgb*, int);

    static uint32_t Scaled(const TChannel& Channel, uint32_t Pixel);
    template <int Bytes, bool MostSignificantFirst>
    static void ConvertRow(const TPixelConverter& Converter, const uint8_t* Source, QRgb* Target,
                           int Width);
    template <int Bytes, bool MostSignificantFirst>
    static void ConvertWholeRow(const TPixelConverter& Converter, const uint8_t* Source,
                                QRgb* Target, int Width);

    TPixelLayout FLayout;
    std::array<TChannel, 3> FChannels; // red, green, blue
    std::vector<uint32_t> FWhole; // pixel value -> RGB32 word, for pixels of up to 16 bits
    TRowFunction FConvertRow = nullptr;
};
