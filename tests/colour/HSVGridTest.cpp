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

TColorHSV Cell(THSVChannel HeldChannel, double Held, double Across, double Down)
{
    switch (HeldChannel) {
    case hcHue:
        return {Held, Across, Down};
    case hcSaturation:
        return {Across, Held, Down};
    default:
        return {Across, Down, Held};
    }
}

// i × (1 / (Count − 1)), then 1 − that for the vertical axis: the spectrum field's values.
std::vector<double> FieldAxis(int Count, bool FromOne)
{
    std::vector<double> values(Count);
    const double step = Count > 1 ? static_cast<double>(1.0L / (Count - 1)) : 0;
    for (int i = 0; i < Count; ++i) {
        const double f = static_cast<double>(static_cast<long double>(i) * step);
        values[i] = FromOne ? static_cast<double>(1.0L - f) : f;
    }
    return values;
}

// The channel of colours spread over the RGB cube, among them the exact halfway colours whose
// bytes need the extended intermediates, and the edges of one turn.
std::vector<double> CubeAxis(double TColorHSV::*Channel)
{
    std::vector<double> values = {0,       1,   std::nextafter(1.0, 0.0),
                                  1.0 / 6, 0.5, std::numeric_limits<double>::min()};
    for (const TColor c : {0x8009B1u, 0x9DD20Eu})
        values.push_back(ColorToHSV(c).*Channel);
    for (TColor c = 0; c < 0x1000000; c += 0x01A3B7)
        values.push_back(ColorToHSV(c).*Channel);
    return values;
}

struct TGridCase {
    const char* Name;
    std::vector<double> Across, Down;
};

// Every held channel and held value over each pair of axes; the rows lie one pixel further
// apart than they are wide, and that pixel stays as it was.
void ExpectEveryCell(const TGridCase& Case, std::initializer_list<double> HeldValues)
{
    const std::size_t width = Case.Across.size();
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(width) + 1;
    for (const THSVChannel channel : {hcHue, hcSaturation, hcValue})
        for (const double held : HeldValues) {
            SCOPED_TRACE(testing::Message() << Case.Name << ", channel " << int(channel)
                                            << " held at " << std::setprecision(17) << held);
            constexpr uint32_t untouched = 0x12345678;
            std::vector<uint32_t> pixels(stride * Case.Down.size(), untouched);
            FillHSVGrid(channel, held, Case.Across, Case.Down, pixels.data(), stride);
            int wrong = 0;
            for (std::size_t y = 0; y < Case.Down.size(); ++y) {
                const uint32_t* row = pixels.data() + y * stride;
                for (std::size_t x = 0; x < width; ++x) {
                    const TColorHSV c = Cell(channel, held, Case.Across[x], Case.Down[y]);
                    if (row[x] != Packed(HSVToColor(c)) && ++wrong <= 3)
                        ADD_FAILURE()
                            << "cell " << testing::PrintToString(c) << " gives " << std::hex
                            << row[x] << " instead of " << Packed(HSVToColor(c));
                }
                EXPECT_EQ(row[width], untouched);
            }
            EXPECT_EQ(wrong, 0);
        }
}

} // namespace

TEST(HSVGrid, EveryPixelIsHSVToColorOfItsCell)
{
    const double halfway = ColorToHSV(0x8009B1).H; // 177,9,128: hue 317.5 degrees
    const auto held = {0.0, 1.0, 0.5, 1.0 / 6, halfway, std::nextafter(1.0, 0.0), 0.3};
    const TGridCase fieldCases[] = {
        {"1 x 1 field", FieldAxis(1, false), FieldAxis(1, true)},
        {"2 x 3 field", FieldAxis(2, false), FieldAxis(3, true)},
        {"31 x 17 field", FieldAxis(31, false), FieldAxis(17, true)},
        {"311 x 311 field", FieldAxis(311, false), FieldAxis(311, true)},
    };
    for (const TGridCase& row : fieldCases)
        ExpectEveryCell(row, held);
    // The other channels of cube colours along both axes: hue across where the held channel
    // leaves it free, saturation or value down.
    ExpectEveryCell(
        {"cube hues by cube saturations", CubeAxis(&TColorHSV::H), CubeAxis(&TColorHSV::S)}, held);
    ExpectEveryCell(
        {"cube saturations by cube values", CubeAxis(&TColorHSV::S), CubeAxis(&TColorHSV::V)},
        held);
}
