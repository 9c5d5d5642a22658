// Every pixel of a rebuilt picture is HSVToColor of its own fractions: the field's
// x × (1 / (Width − 1)) and y × (1 / (Height − 1)), the strip's row i × (1 / Height).
#include <gtest/gtest.h>

#include <sstream>

#include "SpectrumTestRig.h"
#include "colour/ColorPrinters.h"

namespace {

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

double Fraction(int i, long double Divisor)
{
    const double Step = static_cast<double>(1.0L / Divisor);
    return static_cast<double>(static_cast<long double>(i) * Step);
}

QRgb ExpectedPixel(const TColorHSV& c)
{
    const TColorRGBInt Rgb = ColorToRGBInt(HSVToColor(c));
    return qRgb(Rgb.R, Rgb.G, Rgb.B);
}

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

const TColorHSV Colors[] = {{0, 0, 0}, {0.5, 0.25, 0.75}, {0.75, 0.6, 0.4}, {1, 1, 1}};
const TSpectrumBaseChannel Bases[] = {sbHue, sbSaturation, sbValue};

using TPickControl = TCachedPaintControl& (*)(TSpectrumRig&);
using TExpectedPixel = QRgb (*)(TSpectrumBaseChannel Base, const TColorHSV& c, QSize Size, int x,
                                int y);

// Rebuilds the control's picture at Size for every base and colour above and compares each
// pixel.
void ExpectEveryPixel(TPickControl Pick, QSize Size, TExpectedPixel Expected)
{
    for (const TSpectrumBaseChannel Base : Bases)
        for (const TColorHSV& c : Colors) {
            std::ostringstream Trace;
            PrintTo(c, &Trace);
            SCOPED_TRACE(std::string("base ") + BaseName(Base) + ", colour " + Trace.str());
            TSpectrumRig Rig(c, Base);
            TCachedPaintControl& Control = Pick(Rig);
            Control.SetBounds(Control.x(), Control.y(), Size.width(), Size.height());
            Render(Control);
            const QImage& Cache = Control.Cache();
            ASSERT_EQ(Cache.size(), Size);
            int Wrong = 0;
            for (int y = 0; y < Size.height(); ++y)
                for (int x = 0; x < Size.width(); ++x) {
                    const QRgb Want = Expected(Base, c, Size, x, y);
                    if (Cache.pixel(x, y) != Want && ++Wrong <= 3)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                                      << Cache.pixel(x, y) << ", expected " << Want;
                }
            EXPECT_EQ(Wrong, 0);
        }
}

} // namespace

// Oblong fields tell the horizontal axis from the vertical one.
TEST(SpectrumPictures, EveryFieldPixelIsTheColourOfItsFractions)
{
    for (const QSize FieldSize :
         {QSize(TSpectrumRig::FieldSize, TSpectrumRig::FieldSize), QSize(37, 23), QSize(2, 9)}) {
        SCOPED_TRACE(testing::PrintToString(FieldSize));
        ExpectEveryPixel(
            [](TSpectrumRig& Rig) -> TCachedPaintControl& { return Rig.Field; }, FieldSize,
            [](TSpectrumBaseChannel Base, const TColorHSV& c, QSize Size, int x, int y) {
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
                         return ExpectedPixel(StripColor(Base, c, Fraction(y, Size.height())));
                     });
}

TEST(SpectrumPictures, ValueBaseRunsFromFullSaturationAtTheTopToGreyAtTheBottom)
{
    const TColorHSV c{0.3, 0.2, 0.6};
    TSpectrumRig Rig(c, sbValue);
    Render(Rig.Field);
    const QImage& Cache = Rig.Field.Cache();
    const int Bottom = Cache.height() - 1;
    for (int x = 0; x < Cache.width(); x += 31) {
        SCOPED_TRACE(x);
        const double fx = Fraction(x, Cache.width() - 1);
        EXPECT_EQ(Cache.pixel(x, 0), ExpectedPixel({fx, 1, c.V}));
        const QRgb Grey = Cache.pixel(x, Bottom);
        EXPECT_EQ(qRed(Grey), qGreen(Grey));
        EXPECT_EQ(qGreen(Grey), qBlue(Grey));
        EXPECT_EQ(Grey, ExpectedPixel({0, 0, c.V}));
    }
}

TEST(SpectrumPictures, HueStripNeverReturnsToRed)
{
    TSpectrumRig Rig({0.5, 0.5, 0.5}, sbHue);
    Render(Rig.Strip);
    const QImage& Cache = Rig.Strip.Cache();
    EXPECT_EQ(Cache.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_NE(Cache.pixel(0, Cache.height() - 1), qRgb(255, 0, 0));
    EXPECT_EQ(Cache.pixel(0, Cache.height() - 1), ExpectedPixel({Fraction(310, 311), 1, 1}));
}
