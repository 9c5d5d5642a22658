// Text colours against the backgrounds of light and dark themes.
#include "util/ReadableColour.h"

#include <gtest/gtest.h>

namespace {

// The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so black and white give
// 1.05 / 0.05 = 21 in either order and a colour on itself gives 1.
TEST(ReadableColour, ContrastRatioFollowsTheGuidelinesFigures)
{
    const struct {
        const char *A, *B;
        double Ratio;
    } cases[] = {
        {"#000000", "#FFFFFF", 21.0}, {"#FFFFFF", "#000000", 21.0}, {"#777777", "#777777", 1.0},
        {"#767676", "#FFFFFF", 4.54}, // the lightest grey that reads on white
        {"#0000FF", "#FFFFFF", 8.59}, {"#0000FF", "#31363B", 1.42}, // a light theme's link on a
                                                                    // dark window
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(QColor(c.A), QColor(c.B)), c.Ratio, 0.01) << c.A << " on " << c.B;
}

// A colour is kept exactly when it already reaches 4.5: blue on white has 8.59 and stays, blue on
// #31363B has 1.42 and is changed.
TEST(ReadableColour, KeepsAReadableColourAndMendsTheOthersInTheirHue)
{
    const struct {
        const char *Foreground, *Background;
        bool Kept;
    } cases[] = {
        {"#0000FF", "#FFFFFF", true},  {"#2A82DA", "#FFFFFF", false}, {"#0000FF", "#31363B", false},
        {"#1D99F3", "#31363B", false}, {"#EFF0F1", "#31363B", true},  {"#808080", "#808080", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Foreground) + " on " + c.Background);
        const QColor foreground(c.Foreground), background(c.Background);
        const QColor readable = ReadableOn(foreground, background);
        EXPECT_GE(ContrastRatio(readable, background), 4.5);
        EXPECT_EQ(readable == foreground, c.Kept);
        // Greys such as #808080 have no hue to compare. The tolerance of 2 degrees leaves room for
        // rounding to whole colour values.
        if (!c.Kept && foreground.hslSaturation() > 0) {
            EXPECT_NEAR(readable.hslHue(), foreground.hslHue(), 2);
        }
    }
}

} // namespace
