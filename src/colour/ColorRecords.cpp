/*
 * Compares colour records field by field and clamps the whole-number ones in place into their
 * display ranges.
 */
#include "colour/MyColorModel.h"

#include <algorithm>

// There is no tolerance: two colours that round to the same bytes can still be unequal here, and a
// NaN channel makes a record unequal even to itself.
bool operator==(const TColorRGB& a, const TColorRGB& b)
{
    return a.R == b.R && a.G == b.G && a.B == b.B;
}

// A grey's hue counts too, although it does not change the colour: {0, 0, 1} and {0.5, 0, 1} both
// convert to white yet are unequal.
bool operator==(const TColorHSV& a, const TColorHSV& b)
{
    return a.H == b.H && a.S == b.S && a.V == b.V;
}

bool operator==(const TColorHLS& a, const TColorHLS& b)
{
    return a.H == b.H && a.L == b.L && a.S == b.S;
}

bool operator==(const TColorCMYK& a, const TColorCMYK& b)
{
    return a.C == b.C && a.M == b.M && a.Y == b.Y && a.K == b.K;
}

bool operator==(const TColorRGBInt& a, const TColorRGBInt& b)
{
    return a.R == b.R && a.G == b.G && a.B == b.B;
}

bool operator==(const TColorHSVInt& a, const TColorHSVInt& b)
{
    return a.H == b.H && a.S == b.S && a.V == b.V;
}

bool operator==(const TColorHLSInt& a, const TColorHLSInt& b)
{
    return a.H == b.H && a.L == b.L && a.S == b.S;
}

bool operator==(const TColorCMYKInt& a, const TColorCMYKInt& b)
{
    return a.C == b.C && a.M == b.M && a.Y == b.Y && a.K == b.K;
}

namespace {

constexpr int32_t cRGBTop = 255;
constexpr int32_t cHueTop = 360;
constexpr int32_t cPercentTop = 100;

void ClampTo(int32_t& value, int32_t top)
{
    value = std::clamp(value, 0, top);
}

} // namespace

// Each channel is cut on its own, so {300, 100, -5} becomes {255, 100, 0} and the proportions
// between channels can change.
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
