#pragma once
// The pixels of a wl_shm buffer as the compositor filled it, copied into the picture's
// Format_RGB32 (one 32-bit 0xffRRGGBB word a pixel). Only the formats of 8 bits a channel are
// taken: each keeps the screen's own values, with no rounding.
#include <cstdint>
#include <optional>

#include <QImage>
#include <QRect>

// Where a format keeps its colour channels: the byte offsets inside one pixel.
struct TShmLayout {
    int BytesPerPixel = 4;
    int Red = 2;
    int Green = 1;
    int Blue = 0;
};

// The layout of the wl_shm format Format (WL_SHM_FORMAT_*); empty for a format this program
// does not convert.
std::optional<TShmLayout> ShmLayoutOf(uint32_t Format);

// A buffer the compositor filled: Height rows of Width pixels, Stride bytes apart.
struct TShmPixels {
    const uchar* Data = nullptr;
    uint32_t Format = 0;
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    bool YInverted = false; // the first row in memory is the bottom row of the screen
};

// Copies Pixels into Target's rectangle Place (which lies inside Target), upright. Where Place
// is not the buffer's size, each pixel of Place takes the buffer's pixel its top-left corner
// lies on, so that every colour is one the screen shows. False for a format without a layout
// or a buffer smaller than its rows.
bool CopyShmPixels(const TShmPixels& Pixels, QImage& Target, const QRect& Place);
