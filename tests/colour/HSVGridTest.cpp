// A grid converted as a whole gives, pixel for pixel and bit for bit, HSVToColor of each cell.
#include "colour/HSVGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "colour/ColorPrinters.h"

namespace {

uint32_t Packed(TColor c)
{
    return 0xFF000000 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

TColorHSV Cell(THSVChannel Held, double Value, double Across, double Down)
{
    switch (Held) {
    case hcHue:
        return {Value, Across, Down};
    case hcSaturation:
        return {Across, Value, Down};
    default:
        return {Across, Down, Value};
    }
}

// i × (1 / (Count − 1)), then 1 − that for the vertical axis: the spectrum field's values.
std::vector<double> FieldAxis(int Count, bool FromOne)
{
    std::vector<double> Values(Count);
    const double Step = Count > 1 ? static_cast<double>(1.0L / (Count - 1)) : 0;
    for (int i = 0; i < Count; ++i) {
        const double f = static_cast<double>(static_cast<long double>(i) * Step);
        Values[i] = FromOne ? static_cast<double>(1.0L - f) : f;
    }
    return Values;
}

// The channel of colours spread over the RGB cube, among them the exact halfway colours whose
// bytes need the extended intermediates, and the edges of one turn.
std::vector<double> CubeAxis(double TColorHSV::*Channel)
{
    std::vector<double> Values = {0,       1,   std::nextafter(1.0, 0.0),
                                  1.0 / 6, 0.5, std::numeric_limits<double>::min()};
    for (const TColor c : {0x8009B1u, 0x9DD20Eu})
        Values.push_back(ColorToHSV(c).*Channel);
    for (TColor c = 0; c < 0x1000000; c += 0x01A3B7)
        Values.push_back(ColorToHSV(c).*Channel);
    return Values;
}

struct TGridCase {
    const char* Name;
    std::vector<double> Across, Down;
};

// Every held channel and held value over each pair of axes; the rows lie one pixel further
// apart than they are wide, and that pixel stays as it was.
void ExpectEveryCell(const TGridCase& Case, std::initializer_list<double> HeldValues)
{
    const std::size_t Width = Case.Across.size();
    const std::ptrdiff_t Stride = static_cast<std::ptrdiff_t>(Width) + 1;
    for (const THSVChannel Held : {hcHue, hcSaturation, hcValue})
        for (const double Value : HeldValues) {
            SCOPED_TRACE(testing::Message() << Case.Name << ", channel " << int(Held) << " held at "
                                            << std::setprecision(17) << Value);
            constexpr uint32_t Untouched = 0x12345678;
            std::vector<uint32_t> Pixels(Stride * Case.Down.size(), Untouched);
            FillHSVGrid(Held, Value, Case.Across, Case.Down, Pixels.data(), Stride);
            int Wrong = 0;
            for (std::size_t y = 0; y < Case.Down.size(); ++y) {
                const uint32_t* Row = Pixels.data() + y * Stride;
                for (std::size_t x = 0; x < Width; ++x) {
                    const TColorHSV c = Cell(Held, Value, Case.Across[x], Case.Down[y]);
                    if (Row[x] != Packed(HSVToColor(c)) && ++Wrong <= 3)
                        ADD_FAILURE()
                            << "cell " << testing::PrintToString(c) << " gives " << std::hex
                            << Row[x] << " instead of " << Packed(HSVToColor(c));
                }
                EXPECT_EQ(Row[Width], Untouched);
            }
            EXPECT_EQ(Wrong, 0);
        }
}

} // namespace

TEST(HSVGrid, EveryPixelIsHSVToColorOfItsCell)
{
    const double Halfway = ColorToHSV(0x8009B1).H; // 177,9,128: hue 317.5 degrees
    const auto Held = {0.0, 1.0, 0.5, 1.0 / 6, Halfway, std::nextafter(1.0, 0.0), 0.3};
    const TGridCase FieldCases[] = {
        {"1 x 1 field", FieldAxis(1, false), FieldAxis(1, true)},
        {"2 x 3 field", FieldAxis(2, false), FieldAxis(3, true)},
        {"31 x 17 field", FieldAxis(31, false), FieldAxis(17, true)},
        {"311 x 311 field", FieldAxis(311, false), FieldAxis(311, true)},
    };
    for (const TGridCase& Case : FieldCases)
        ExpectEveryCell(Case, Held);
    // The other channels of cube colours along both axes: hue across where the held channel
    // leaves it free, saturation or value down.
    ExpectEveryCell(
        {"cube hues by cube saturations", CubeAxis(&TColorHSV::H), CubeAxis(&TColorHSV::S)}, Held);
    ExpectEveryCell(
        {"cube saturations by cube values", CubeAxis(&TColorHSV::S), CubeAxis(&TColorHSV::V)},
        Held);
}
