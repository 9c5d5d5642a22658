/*
 * Holds the conversions between RGB, HSV, HLS, CMYK and packed colours to exact results in both
 * directions. The forward table turns integer RGB into floating form, converts it and rounds to
 * each model's integers, then expects the same values from ShownColor in one call. The backward
 * table takes edited integers through clamping, scaling, conversion to RGB and rounding. The
 * remaining tests cover edges such as hues at or beyond a full turn, black, and the high byte of a
 * packed colour.
 */
#include "colour/ColorPrinters.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Hue is in degrees, the other HSV, HLS and CMYK fields in percent. For 200, 100, 50 the HSV
// saturation is 150 / 200 = 75, the value 200 / 255 = 78 and the hue 60 * 50 / 150 = 20.
struct ForwardCase {
    TColorRGBInt Rgb;
    TColorHSVInt Hsv;
    TColorHLSInt Hls;
    TColorCMYKInt Cmyk;
};

// The integer forms the main window shows for one colour, including the halfway colours
// 177,9,128 (hue exactly 317.5) and 14,210,157 (HLS saturation exactly 87.5).
const ForwardCase cForwardCases[] = {
    {{255, 0, 0}, {0, 100, 100}, {0, 50, 100}, {0, 100, 100, 0}},
    {{0, 255, 0}, {120, 100, 100}, {120, 50, 100}, {100, 0, 100, 0}},
    {{0, 0, 255}, {240, 100, 100}, {240, 50, 100}, {100, 100, 0, 0}},
    {{255, 255, 0}, {60, 100, 100}, {60, 50, 100}, {0, 0, 100, 0}},
    {{0, 255, 255}, {180, 100, 100}, {180, 50, 100}, {100, 0, 0, 0}},
    {{255, 0, 255}, {300, 100, 100}, {300, 50, 100}, {0, 100, 0, 0}},
    {{128, 128, 128}, {0, 0, 50}, {0, 50, 0}, {0, 0, 0, 50}},
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 100}},
    {{255, 255, 255}, {0, 0, 100}, {0, 100, 0}, {0, 0, 0, 0}},
    {{255, 128, 0}, {30, 100, 100}, {30, 50, 100}, {0, 50, 100, 0}},
    {{200, 100, 50}, {20, 75, 78}, {20, 49, 60}, {0, 50, 75, 22}},
    {{255, 0, 1}, {360, 100, 100}, {360, 50, 100}, {0, 100, 100, 0}},
    {{177, 9, 128}, {317, 95, 69}, {317, 36, 90}, {0, 95, 28, 31}},
    {{14, 210, 157}, {164, 93, 82}, {164, 44, 88}, {93, 0, 25, 18}},
};

TEST(ColorConversion, ForwardIntegerFormsOfShownColours)
{
    for (const ForwardCase& row : cForwardCases) {
        SCOPED_TRACE(testing::PrintToString(row.Rgb));
        const TColorRGB rgb = RGBIntToRGB(row.Rgb);
        EXPECT_EQ(RGBToRGBInt(rgb), row.Rgb);
        EXPECT_EQ(HSVToHSVInt(RGBToHSV(rgb)), row.Hsv);
        EXPECT_EQ(HLSToHLSInt(RGBToHLS(rgb)), row.Hls);
        EXPECT_EQ(CMYKToCMYKInt(RGBToCMYK(rgb)), row.Cmyk);

        const TShownColor shown = ShownColor(rgb);
        EXPECT_EQ(shown.RGB, row.Rgb);
        EXPECT_EQ(shown.HSVInt, row.Hsv);
        EXPECT_EQ(shown.HLS, row.Hls);
        EXPECT_EQ(shown.CMYK, row.Cmyk);
        // Compared without rounding: ShownColor has to hand on the floating HSV itself, not one
        // rebuilt from the integers.
        EXPECT_EQ(shown.HSV, RGBToHSV(rgb));
        EXPECT_EQ(shown.Color, RGBIntToColor(row.Rgb))
            << HexColor{shown.Color} << " instead of " << HexColor{RGBIntToColor(row.Rgb)};
    }
}

TEST(ColorConversion, ShownColorKeepsTheFloatingHSVOfAnOffGridColour)
{
    // From the spectrum a colour arrives between the integer steps: 63.75 and 31.875 round
    // to 64 and 32, yet the spectrum must get back V = 0.5 exactly, not 128/255.
    const TShownColor shown = ShownColor({0.5, 0.25, 0.125});
    EXPECT_EQ(shown.RGB, (TColorRGBInt{128, 64, 32}));
    EXPECT_EQ(shown.Color, 0x00204080u) << HexColor{shown.Color};
    // The channels are powers of two, so (0.5 - 0.125) / 0.5 = 0.75 has no rounding error and can
    // be compared exactly.
    EXPECT_EQ(shown.HSV.S, 0.75);
    EXPECT_EQ(shown.HSV.V, 0.5);
    EXPECT_EQ(shown.HSVInt, (TColorHSVInt{20, 75, 50}));
}

TEST(ColorConversion, HueStaysBelowOneTurn)
{
    // 255,0,1 sits just under a full turn: shown as 360, yet the floating hue is below 1.
    const TColorRGB nearRed = RGBIntToRGB({255, 0, 1});
    EXPECT_LT(RGBToHSV(nearRed).H, 1.0);
    EXPECT_LT(RGBToHLS(nearRed).H, 1.0);
    // The hue is about 359.76 degrees, or 0.9993 of a turn. The lower bound catches a hue that
    // wrapped round to 0, which would pass the checks above.
    EXPECT_GT(RGBToHSV(nearRed).H, 0.99);
}

TEST(ColorConversion, BlackHasFullKeyWithoutDivision)
{
    const TColorCMYK black = RGBToCMYK({0, 0, 0});
    // With K = 1 the usual division by 1 - K would be 0 / 0, and a NaN would fail this comparison;
    // the inks are expected to be plain zeros.
    EXPECT_EQ(black, (TColorCMYK{0, 0, 0, 1}));
}

TEST(ColorConversion, YellowTakesTheRedHueBranch)
{
    // Red and green tie for the largest channel. Taken from red, the hue is (1 - 0) / 1 of a
    // sextant, a sixth of a turn.
    EXPECT_EQ(RGBToHSV({1, 1, 0}).H, static_cast<double>(1.0L / 6));
}

// The values index the names array in BackwardFromEditedIntegers, so both must keep the same
// order.
enum class Model { HSV, HLS, CMYK };

struct BackwardCase {
    Model From;
    TColorCMYKInt Input; // the first three fields hold an HSV or HLS input
    TColorRGBInt Rgb;
};

// Clamping comes before scaling, so the conversion sees fractions from 0 to 1. It works on a copy,
// which leaves the table row as it was.
TColorRGBInt ThroughEditorChain(const BackwardCase& row)
{
    switch (row.From) {
    case Model::HSV: {
        TColorHSVInt hsv{row.Input.C, row.Input.M, row.Input.Y};
        ClampHSVInt(hsv);
        return RGBToRGBInt(HSVToRGB(HSVIntToHSV(hsv)));
    }
    case Model::HLS: {
        // The order is hue, lightness, saturation: {120, 25, 100} is a green of lightness 25,
        // whose highest channel is 127.5, rounded to 128.
        TColorHLSInt hls{row.Input.C, row.Input.M, row.Input.Y};
        ClampHLSInt(hls);
        return RGBToRGBInt(HLSToRGB(HLSIntToHLS(hls)));
    }
    case Model::CMYK: {
        TColorCMYKInt cmyk = row.Input;
        ClampCMYKInt(cmyk);
        return RGBToRGBInt(CMYKToRGB(CMYKIntToCMYK(cmyk)));
    }
    }
    return {};
}

// For HSV 200, 50, 80 the largest channel is 0.8 * 255 = 204 and the smallest half of that, 102.
// The hue lies a third of the way into its sextant, which brings green down to 170.
const BackwardCase cBackwardCases[] = {
    {Model::HSV, {360, 100, 100, 0}, {255, 0, 0}}, // a hue of 1.0 is red
    {Model::HSV, {30, 100, 100, 0}, {255, 128, 0}},
    {Model::HSV, {200, 50, 80, 0}, {102, 170, 204}},
    {Model::HSV, {0, 0, 50, 0}, {128, 128, 128}}, // exactly 127.5: ties to even
    {Model::HSV, {120, 0, 30, 0}, {76, 76, 76}},
    {Model::HLS, {360, 50, 100, 0}, {255, 0, 0}},
    {Model::HLS, {120, 25, 100, 0}, {0, 128, 0}},
    {Model::HLS, {200, 0, 70, 0}, {0, 0, 0}},
    {Model::HLS, {200, 100, 70, 0}, {255, 255, 255}},
    {Model::CMYK, {0, 50, 100, 0}, {255, 128, 0}},
    {Model::CMYK, {20, 40, 60, 100}, {0, 0, 0}},
    {Model::CMYK, {100, 0, 0, 0}, {0, 255, 255}},
    {Model::CMYK, {0, 0, 0, 50}, {128, 128, 128}},
};

TEST(ColorConversion, BackwardFromEditedIntegers)
{
    const char* const names[] = {"HSV", "HLS", "CMYK"};
    for (const BackwardCase& row : cBackwardCases) {
        SCOPED_TRACE(testing::Message() << names[static_cast<int>(row.From)] << ' '
                                        << testing::PrintToString(row.Input));
        EXPECT_EQ(ThroughEditorChain(row), row.Rgb);
    }
}

TEST(ColorConversion, OutOfRangeHueFallsIntoFirstSextant)
{
    // Such hues are not wrapped: 1.5 gives red, not the cyan of 0.5. Infinity has no sextant
    // number, so the range has to be tested before the hue is turned into an integer.
    for (const double hue : {-0.25, 1.0, 1.5, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(hue);
        EXPECT_EQ(HSVToRGB({hue, 1, 1}), (TColorRGB{1, 0, 0}));
        EXPECT_EQ(HLSToRGB({hue, 0.5, 1}), (TColorRGB{1, 0, 0}));
    }
}

TEST(ColorConversion, ClampingLimitsEachField)
{
    TColorHSVInt low{-5, 150, 100};
    ClampHSVInt(low);
    EXPECT_EQ(low, (TColorHSVInt{0, 100, 100}));

    TColorHSVInt hueOver{400, 50, 50};
    ClampHSVInt(hueOver);
    // A hue above the range stops at 360 and does not wrap to 40.
    EXPECT_EQ(hueOver, (TColorHSVInt{360, 50, 50}));

    TColorRGBInt rgb{300, -1, 0};
    ClampRGBInt(rgb);
    EXPECT_EQ(rgb, (TColorRGBInt{255, 0, 0}));

    TColorHLSInt hls{INT32_MIN, 101, INT32_MAX};
    ClampHLSInt(hls);
    EXPECT_EQ(hls, (TColorHLSInt{0, 100, 100}));

    TColorCMYKInt cmyk{-1, 0, 100, 101};
    ClampCMYKInt(cmyk);
    EXPECT_EQ(cmyk, (TColorCMYKInt{0, 0, 100, 100}));
}

TEST(ColorConversion, PackingIgnoresTheHighByte)
{
    EXPECT_EQ(ColorToRGBInt(0x800000FFu), (TColorRGBInt{255, 0, 0}));
    EXPECT_EQ(ColorToRGBInt(0x00FF8000u), (TColorRGBInt{0, 128, 255}));
    EXPECT_EQ(RGBIntToColor({255, 128, 0}), 0x000080FFu);
    EXPECT_EQ(ColorToHSV(0xFF0000FFu), ColorToHSV(0x000000FFu));
}

TEST(ColorConversion, ScalingGivesTheNearestDouble)
{
    for (int32_t x = 0; x <= 360; ++x) {
        SCOPED_TRACE(x);
        if (x <= 255) {
            // A single division yields the double nearest to x / 255. Multiplying by a stored 1 /
            // 255 could land a step beside it and fail this exact comparison.
            EXPECT_EQ(RGBIntToRGB({x, 0, 0}).R, x / 255.0);
        }
        EXPECT_EQ(HSVIntToHSV({x, 0, 0}).H, x / 360.0);
        if (x <= 100) {
            EXPECT_EQ(CMYKIntToCMYK({0, 0, 0, x}).K, x / 100.0);
        }
    }
}

TEST(ColorConversion, HSVToColorChainsTheScaledRoundedChannels)
{
    // Green comes out at 127.5 and rounds to 128, which is the 0x80 in the second byte.
    EXPECT_EQ(HSVToColor(HSVIntToHSV({30, 100, 100})), 0x000080FFu);
    EXPECT_EQ(HSVToColor(HSVIntToHSV({0, 0, 50})), 0x00808080u);
    // Red 224, green 13, blue 157 must survive the way to floating HSV and back unchanged.
    EXPECT_EQ(HSVToColor(ColorToHSV(0x009D0DE0u)), 0x009D0DE0u);
}

} // namespace
