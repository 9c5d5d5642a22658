#include "colour/HSVGrid.h"

#include <array>
#include <cmath>
#include <vector>

#include "colour/HueSextant.h"

// HSVToRGB's arithmetic, each step done where its inputs change: per grid, per column or per
// row, and per pixel only what needs both a row's and a column's value. The per-pixel steps
// start again from the doubles that HSVToRGB starts from, so every extended intermediate is
// the very one that HSVToRGB forms, and each value that HSVToRGB names is rounded to a double
// before its byte is taken. Extended values are never kept in memory across the pixel loop:
// an 80-bit load per pixel made a rebuild three times slower than forming the value again.
// HSVToRGB's S = 0 branch is not needed: with S = 0 every formula gives V.

namespace {

using Ext = long double;

double Stored(Ext x)
{
    return static_cast<double>(x);
}

// RGBToRGBInt's rounding followed by RGBIntToColor's mask.
uint32_t ChannelByte(double x)
{
    return static_cast<uint32_t>(static_cast<int32_t>(lrintl(255 * Ext(x)))) & 0xFF;
}

constexpr uint32_t cOpaque = 0xFF000000;

// Where each sextant puts V, p = (1 − S)·V and its middle value, as shifts in 0xFFRRGGBB. The
// middle value is (1 − w·S)·V: t with w = 1 − f in the even sextants, q with w = f in the odd.
struct TSextantLayout {
    uint32_t VShift, PShift, MiddleShift;
};
constexpr std::array<TSextantLayout, 6> cLayouts{{
    {16, 0, 8}, // V, t, p
    {8, 0, 16}, // q, V, p
    {8, 16, 0}, // p, V, t
    {0, 16, 8}, // p, q, V
    {0, 8, 16}, // t, p, V
    {16, 8, 0}, // V, p, q
}};

Ext MiddleWeight(const THueSextant& Sextant)
{
    return Sextant.Index % 2 ? Ext(Sextant.Fraction) : 1 - Ext(Sextant.Fraction);
}

// One hue for the whole grid, so one sextant and one place for each value; S varies along
// the rows and V down the columns.
void FillHueHeld(double H, std::span<const double> S, std::span<const double> V, uint32_t* Pixels,
                 std::ptrdiff_t Stride)
{
    const THueSextant sextant = HueSextant(H);
    const TSextantLayout& layout = cLayouts[sextant.Index];
    const Ext weight = MiddleWeight(sextant);
    // A plain pointer in the pixel loop: the checked subscripts of this build cost a compare
    // and a branch each.
    const double* s = S.data();
    for (std::size_t y = 0; y < V.size(); ++y) {
        const double v = V[y];
        const uint32_t vPart = cOpaque | ChannelByte(v) << layout.VShift;
        uint32_t* row = Pixels + static_cast<std::ptrdiff_t>(y) * Stride;
        for (std::size_t x = 0; x < S.size(); ++x)
            row[x] = vPart | ChannelByte(Stored((1 - Ext(s[x])) * v)) << layout.PShift |
                ChannelByte(Stored((1 - weight * s[x]) * v)) << layout.MiddleShift;
    }
}

// The hue varies along the rows, so each column has its own sextant; S and V are the same
// along a row, and with them V and p and their places in each of the six sextants.
void FillHueAcross(std::span<const double> H, bool SaturationHeld, double Held,
                   std::span<const double> Down, uint32_t* Pixels, std::ptrdiff_t Stride)
{
    struct TColumn {
        THueSextant Sextant;
        uint32_t MiddleShift;
    };
    std::vector<TColumn> columns(H.size());
    for (std::size_t x = 0; x < H.size(); ++x) {
        const THueSextant sextant = HueSextant(H[x]);
        columns[x] = {sextant, cLayouts[sextant.Index].MiddleShift};
    }
    const TColumn* column = columns.data();
    for (std::size_t y = 0; y < Down.size(); ++y) {
        const double S = SaturationHeld ? Held : Down[y];
        const double V = SaturationHeld ? Down[y] : Held;
        const uint32_t vByte = ChannelByte(V);
        const uint32_t pByte = ChannelByte(Stored((1 - Ext(S)) * V));
        uint32_t parts[cLayouts.size()];
        for (std::size_t i = 0; i < cLayouts.size(); ++i)
            parts[i] = cOpaque | vByte << cLayouts[i].VShift | pByte << cLayouts[i].PShift;
        uint32_t* row = Pixels + static_cast<std::ptrdiff_t>(y) * Stride;
        for (std::size_t x = 0; x < H.size(); ++x)
            row[x] = parts[column[x].Sextant.Index] |
                ChannelByte(Stored((1 - MiddleWeight(column[x].Sextant) * S) * V))
                    << column[x].MiddleShift;
    }
}

} // namespace

void FillHSVGrid(THSVChannel HeldChannel, double Held, std::span<const double> Across,
                 std::span<const double> Down, uint32_t* Pixels, std::ptrdiff_t Stride)
{
    if (HeldChannel == hcHue)
        FillHueHeld(Held, Across, Down, Pixels, Stride);
    else
        FillHueAcross(Across, HeldChannel == hcSaturation, Held, Down, Pixels, Stride);
}
