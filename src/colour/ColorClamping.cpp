/*
 * Forces whole-number colour records into their display ranges in place, each channel on its own
 * and with both ends allowed.
 */
#include "colour/MyColorModel.h"

#include <algorithm>

namespace {

constexpr int32_t cRGBTop = 255;
constexpr int32_t cHueTop = 360;
constexpr int32_t cPercentTop = 100;

// Negative values become 0 and values above top become top, so 300 with a top of 255 gives 255.
void ClampTo(int32_t& value, int32_t top)
{
    value = std::clamp(value, 0, top);
}

} // namespace

void ClampRGBInt(TColorRGBInt& c)
{
    ClampTo(c.R, cRGBTop);
    ClampTo(c.G, cRGBTop);
    ClampTo(c.B, cRGBTop);
}

// Hue is clamped rather than wrapped: 400 degrees is shown as 360, not 40.
void ClampHSVInt(TColorHSVInt& c)
{
    ClampTo(c.H, cHueTop);
    ClampTo(c.S, cPercentTop);
    ClampTo(c.V, cPercentTop);
}

void ClampHLSInt(TColorHLSInt& c)
{
    ClampTo(c.H, cHueTop);
    ClampTo(c.L, cPercentTop);
    ClampTo(c.S, cPercentTop);
}

void ClampCMYKInt(TColorCMYKInt& c)
{
    ClampTo(c.C, cPercentTop);
    ClampTo(c.M, cPercentTop);
    ClampTo(c.Y, cPercentTop);
    ClampTo(c.K, cPercentTop);
}
