#pragma once
// A grid of HSV colours converted as a whole, for pictures with one conversion per pixel (the
// spectrum field): one channel is the same in every cell, one varies along the rows and one
// down the columns, so most of each conversion is done once per row or column.
#include <cstddef>
#include <cstdint>
#include <span>

enum THSVChannel : uint8_t {
    hcHue = 0,
    hcSaturation = 1,
    hcValue = 2,
};

// Fills Down.size() rows of Across.size() pixels, each row Stride pixels after the one above,
// with the colour of each cell packed as 0xFFRRGGBB (the layout of a 32-bit RGB image). The
// channel HeldChannel is Held in every cell; of the other two, in the order H, S, V, the first
// is Across[x] and the second Down[y]. Every pixel equals HSVToColor of its cell to the bit,
// blue and red swapped. No hue may be NaN (HSVToColor leaves that case alone too).
void FillHSVGrid(THSVChannel HeldChannel, double Held, std::span<const double> Across,
                 std::span<const double> Down, uint32_t* Pixels, std::ptrdiff_t Stride);
