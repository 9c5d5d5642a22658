/*
 * Fixes the results of averaging lists of packed colours, by arithmetic mean and by root mean
 * square, down to the rounding of halves. Colours go in packed and most results are compared as
 * integer channels, so a failure names the levels. Further tests hold that a single colour is its
 * own average and that an unknown method or an empty list raises an exception with a set message.
 */
#include "colour/ColorPrinters.h"

#include "base/Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TColor Rgb(int32_t r, int32_t g, int32_t b)
{
    return RGBIntToColor({r, g, b});
}

// Tells the two methods apart: the mean is 255 / 9 = 28.3, shown as 28, while the root mean square
// is 255 / 3 = 85 exactly.
std::vector<TColor> WhiteAndEightBlack()
{
    std::vector<TColor> colors(9, Rgb(0, 0, 0));
    colors.front() = Rgb(255, 255, 255);
    return colors;
}

struct AveragingCase {
    const char* Name;
    TColorAveragingMethod Method;
    std::vector<TColor> Colors;
    TColorRGBInt Result;
};

TEST(ColorAveraging, MeansOfKnownLists)
{
    const AveragingCase rows[] = {
        {"mean of black and white (127.5 to even)",
         camArithmeticMean,
         {Rgb(0, 0, 0), Rgb(255, 255, 255)},
         {128, 128, 128}},
        {"rms of black and white",
         camRootMeanSquare,
         {Rgb(0, 0, 0), Rgb(255, 255, 255)},
         {180, 180, 180}},
        {"mean of blue and red",
         camArithmeticMean,
         {Rgb(0, 0, 255), Rgb(255, 0, 0)},
         {128, 0, 128}},
        {"mean of white and eight black", camArithmeticMean, WhiteAndEightBlack(), {28, 28, 28}},
        {"rms of white and eight black", camRootMeanSquare, WhiteAndEightBlack(), {85, 85, 85}},
        // The extended product lies just below 1.5; double arithmetic would give 2.
        {"mean of 3,0,0 and black", camArithmeticMean, {Rgb(3, 0, 0), Rgb(0, 0, 0)}, {1, 0, 0}},
        {"rms of 3,0,0 and black", camRootMeanSquare, {Rgb(3, 0, 0), Rgb(0, 0, 0)}, {2, 0, 0}},
        {"high byte ignored", camArithmeticMean, {0xFF0000FF}, {255, 0, 0}},
    };
    for (const AveragingCase& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(ColorToRGBInt(AverageColorList(row.Method, row.Colors)), row.Result);
        // The result's high byte must be zero even when an input has it set, as 0xFF0000FF does.
        EXPECT_EQ(AverageColorList(row.Method, row.Colors) >> 24, 0u);
    }
}

TEST(ColorAveraging, OneColourIsItsOwnAverage)
{
    for (int32_t v = 0; v <= 255; ++v) {
        SCOPED_TRACE(v);
        // The last colour gives the channels different levels at once, such as 200, 55, 100 for v
        // = 200, so swapped channels would show.
        for (const TColor c : {Rgb(v, 0, 0), Rgb(0, v, 0), Rgb(0, 0, v), Rgb(v, 255 - v, v / 2)}) {
            const TColor one[] = {c};
            EXPECT_EQ(AverageColorList(camArithmeticMean, one), c);
            EXPECT_EQ(AverageColorList(camRootMeanSquare, one), c);
        }
    }
}

void ExpectRaises(TColorAveragingMethod method, std::span<const TColor> colors, const char* message)
{
    try {
        AverageColorList(method, colors);
        // Reached when nothing was thrown; it records the failure and lets the test go on to its
        // other cases.
        ADD_FAILURE() << "no exception; expected \"" << message << '"';
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

TEST(ColorAveraging, ProgrammingErrorsRaise)
{
    const TColor one[] = {Rgb(1, 2, 3)};
    const char* const unknown = "Unknown color averaging method";
    const char* const empty = "No colors supplied for color averaging";
    ExpectRaises(static_cast<TColorAveragingMethod>(2), one, unknown);
    // Both the method and the list are wrong here, and the message about the method is expected,
    // so the method has to be checked before the list.
    ExpectRaises(static_cast<TColorAveragingMethod>(2), {}, unknown);
    ExpectRaises(static_cast<TColorAveragingMethod>(255), {}, unknown);
    ExpectRaises(camArithmeticMean, {}, empty);
    ExpectRaises(camRootMeanSquare, {}, empty);
}

} // namespace
