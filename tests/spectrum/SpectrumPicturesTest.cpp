// Every pixel of a rebuilt picture is HSVToColor of its own fractions: the field's
// x × (1 / (Width − 1)) and y × (1 / (Height − 1)), the strip's row i × (1 / Height).
#include <gtest/gtest.h>

#include <sstream>

#include "SpectrumTestRig.h"
#include "colour/ColorPrinters.h"

namespace {

// Names the base in failure messages. The final return is reached only by a value that is none of
// the enumerators.
const char* BaseName(TSpectrumBaseChannel Base)
{
    switch (Base) {
    case sbHue:
        return "hue";
    case sbSaturation:
        return "saturation";
    case sbValue:
        return "value";
    }
    return "?";
}

// Rounds the step to double first and the product a second time. A plain i / Divisor may differ in
// the last bit, and the pixels are compared exactly, so the order of the roundings matters. Column
// 18 of a field 37 wide gives 18 × (1/36), about 0.5. The divisor must not be 0, which holds here
// because the field sizes used have sides of at least 2.
double Fraction(int i, long double Divisor)
{
    const double step = static_cast<double>(1.0L / Divisor);
    return static_cast<double>(static_cast<long double>(i) * step);
}

// Uses the program's own colour conversion, so these tests check which colour goes where and not
// the conversion itself. qRgb sets alpha to 255, so a match also needs an opaque pixel.
QRgb ExpectedPixel(const TColorHSV& c)
{
    const TColorRGBInt rgb = ColorToRGBInt(HSVToColor(c));
    return qRgb(rgb.R, rgb.G, rgb.B);
}

// Keeps the base channel of c and takes the other two from the axes. Under value with c.V 0.75, fx
// 0.5 and fy 0.25 the result is {0.5, 0.75, 0.75}. Hue is handled by the default branch.
TColorHSV FieldColor(TSpectrumBaseChannel Base, const TColorHSV& c, double fx, double fy)
{
    switch (Base) {
    case sbSaturation:
        return {fx, c.S, OneMinus(fy)};
    case sbValue:
        return {fx, OneMinus(fy), c.V};
    default:
        return {c.H, fx, OneMinus(fy)};
    }
}

TColorHSV StripColor(TSpectrumBaseChannel Base, const TColorHSV& c, double p)
{
    switch (Base) {
    case sbSaturation:
        return {c.H, OneMinus(p), c.V};
    case sbValue:
        return {c.H, c.S, OneMinus(p)};
    default:
        return {p, 1, 1};
    }
}

// Both ends of the range in all channels, and two mixed colours whose channels differ, so that
// swapped channels show up.
const TColorHSV Colors[] = {{0, 0, 0}, {0.5, 0.25, 0.75}, {0.75, 0.6, 0.4}, {1, 1, 1}};
const TSpectrumBaseChannel Bases[] = {sbHue, sbSaturation, sbValue};

using TPickControl = TCachedPaintControl& (*)(TSpectrumRig&);
using TExpectedPixel = QRgb (*)(TSpectrumBaseChannel Base, const TColorHSV& c, QSize Size, int x,
                                int y);

// Rebuilds the control's picture at Size for every base and colour above and compares each
// pixel.
void ExpectEveryPixel(TPickControl Pick, QSize Size, TExpectedPixel Expected)
{
    for (const TSpectrumBaseChannel base : Bases)
        for (const TColorHSV& c : Colors) {
            std::ostringstream trace;
            PrintTo(c, &trace);
            SCOPED_TRACE(std::string("base ") + BaseName(base) + ", colour " + trace.str());
            TSpectrumRig rig(c, base);
            TCachedPaintControl& control = Pick(rig);
            // Resized before rendering, so the picture compared below is built at the requested
            // size.
            control.SetBounds(control.x(), control.y(), Size.width(), Size.height());
            Render(control);
            const QImage& cache = control.Cache();
            // Reading pixels outside the image would be invalid. The assertion leaves only this
            // helper, and the calling test goes on with its next size.
            ASSERT_EQ(cache.size(), Size);
            int wrong = 0;
            for (int y = 0; y < Size.height(); ++y)
                for (int x = 0; x < Size.width(); ++x) {
                    const QRgb want = Expected(base, c, Size, x, y);
                    // Counts all wrong pixels but prints just the first three; a field of 311 ×
                    // 311 could otherwise report 96721 failures.
                    if (cache.pixel(x, y) != want && ++wrong <= 3)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                                      << cache.pixel(x, y) << ", expected " << want;
                }
            EXPECT_EQ(wrong, 0);
        }
}

} // namespace

// Oblong fields tell the horizontal axis from the vertical one.
TEST(SpectrumPictures, EveryFieldPixelIsTheColourOfItsFractions)
{
    for (const QSize fieldSize :
         {QSize(TSpectrumRig::FieldSize, TSpectrumRig::FieldSize), QSize(37, 23), QSize(2, 9)}) {
        SCOPED_TRACE(testing::PrintToString(fieldSize));
        ExpectEveryPixel(
            [](TSpectrumRig& Rig) -> TCachedPaintControl& { return Rig.Field; }, fieldSize,
            [](TSpectrumBaseChannel Base, const TColorHSV& c, QSize Size, int x, int y) {
                // The divisor is the side minus one, so the last column and row reach fraction 1.
                // The mouse divides by the full side instead: column 310 of 311 is painted as 1
                // but picked as 310/311.
                return ExpectedPixel(FieldColor(Base, c, Fraction(x, Size.width() - 1),
                                                Fraction(y, Size.height() - 1)));
            });
    }
}

TEST(SpectrumPictures, EveryStripRowIsTheColourOfItsFraction)
{
    ExpectEveryPixel([](TSpectrumRig& Rig) -> TCachedPaintControl& { return Rig.Strip; },
                     {TSpectrumRig::StripWidth, TSpectrumRig::StripHeight},
                     [](TSpectrumBaseChannel Base, const TColorHSV& c, QSize Size, int, int y) {
                         // Here the full height is the divisor, so the last row stays short of 1.
                         // The column is ignored because a row has one colour over its whole
                         // width.
                         return ExpectedPixel(StripColor(Base, c, Fraction(y, Size.height())));
                     });
}

TEST(SpectrumPictures, ValueBaseRunsFromFullSaturationAtTheTopToGreyAtTheBottom)
{
    const TColorHSV c{0.3, 0.2, 0.6};
    TSpectrumRig rig(c, sbValue);
    Render(rig.Field);
    const QImage& cache = rig.Field.Cache();
    const int bottom = cache.height() - 1;
    // Steps of 31 visit columns 0 to 310 of 311, both edges included.
    for (int x = 0; x < cache.width(); x += 31) {
        SCOPED_TRACE(x);
        const double fx = Fraction(x, cache.width() - 1);
        EXPECT_EQ(cache.pixel(x, 0), ExpectedPixel({fx, 1, c.V}));
        const QRgb grey = cache.pixel(x, bottom);
        EXPECT_EQ(qRed(grey), qGreen(grey));
        EXPECT_EQ(qGreen(grey), qBlue(grey));
        // At S = 0 the hue has no effect, so one expected grey serves for every column.
        EXPECT_EQ(grey, ExpectedPixel({0, 0, c.V}));
    }
}

TEST(SpectrumPictures, HueStripNeverReturnsToRed)
{
    TSpectrumRig rig({0.5, 0.5, 0.5}, sbHue);
    Render(rig.Strip);
    const QImage& cache = rig.Strip.Cache();
    EXPECT_EQ(cache.pixel(0, 0), qRgb(255, 0, 0));
    // The last row has hue 310/311, about 0.997, which is close to red but not equal to it.
    EXPECT_NE(cache.pixel(0, cache.height() - 1), qRgb(255, 0, 0));
    EXPECT_EQ(cache.pixel(0, cache.height() - 1), ExpectedPixel({Fraction(310, 311), 1, 1}));
}
