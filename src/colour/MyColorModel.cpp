#include "colour/MyColorModel.h"

#include <cmath>

#include "colour/HueSextant.h"

// Every expression below is evaluated in long double (the x87 format, 64-bit significand)
// and each named value is stored into a double. Keep the casts: an expression left in double
// arithmetic rounds differently at exact halfway colours such as 177,9,128.

namespace {

constexpr long double cOneSixth = 1.0L / 6;
constexpr long double cOne255th = 1.0L / 255;
constexpr long double cOne360th = 1.0L / 360;
constexpr long double cOne100th = 1.0L / 100;

using Ext = long double;

// Rounds an extended result to the double that names it.
double Stored(Ext x)
{
    return static_cast<double>(x);
}

// lrintl rounds to nearest, ties to even, in the current (default) mode without touching the
// x87 control word.
int32_t Round(Ext x)
{
    return static_cast<int32_t>(lrintl(x));
}

// Which argument wins a tie decides the hue branch, so the order of the tests is fixed.
double MaxOf(double R, double G, double B)
{
    if (R > G)
        return B > R ? B : R;
    return G > B ? G : B;
}

double MinOf(double R, double G, double B)
{
    if (R < G)
        return B < R ? B : R;
    return G < B ? G : B;
}

// Shared by HSV and HLS: R = max is tested first, so yellow (R = G) takes the red branch.
double HueOf(double R, double G, double B, double Max, double Delta)
{
    double h = 0;
    if (R == Max)
        h = (Ext(G) - B) / Delta;
    else if (G == Max)
        h = (Ext(B) - R) / Delta + 2;
    else if (B == Max)
        h = (Ext(R) - G) / Delta + 4;
    double H = h * cOneSixth;
    if (H < 0)
        H = 1 + Ext(H);
    return H;
}

} // namespace

TColorHSV RGBToHSV(const TColorRGB& c)
{
    if (c.R == c.G && c.R == c.B)
        return {0, 0, c.R};
    const double max = MaxOf(c.R, c.G, c.B);
    const double min = MinOf(c.R, c.G, c.B);
    const double delta = Ext(max) - min;
    TColorHSV out;
    out.V = max;
    out.S = delta / Ext(max);
    out.H = HueOf(c.R, c.G, c.B, max, delta);
    return out;
}

TColorRGB HSVToRGB(const TColorHSV& c)
{
    const double V = c.V;
    const double S = c.S;
    if (S == 0)
        return {V, V, V};
    const THueSextant sextant = HueSextant(c.H);
    const int i = sextant.Index;
    const double f = sextant.Fraction;
    const double p = (1 - Ext(S)) * V;
    const double q = (1 - Ext(f) * S) * V;
    const double t = (1 - (1 - Ext(f)) * S) * V;
    switch (i) {
    case 0:
        return {V, t, p};
    case 1:
        return {q, V, p};
    case 2:
        return {p, V, t};
    case 3:
        return {p, q, V};
    case 4:
        return {t, p, V};
    case 5:
        return {V, p, q};
    default:
        return {0, 0, 0};
    }
}

TColorHLS RGBToHLS(const TColorRGB& c)
{
    const double max = MaxOf(c.R, c.G, c.B);
    const double min = MinOf(c.R, c.G, c.B);
    TColorHLS out;
    out.L = (Ext(min) + max) * 0.5L;
    if (max == min)
        return out;
    if (out.L <= 0.5)
        out.S = (Ext(max) - min) / (Ext(min) + max);
    else
        out.S = (Ext(max) - min) / ((2 - Ext(max)) - min);
    const double delta = Ext(max) - min;
    out.H = HueOf(c.R, c.G, c.B, max, delta);
    return out;
}

TColorRGB HLSToRGB(const TColorHLS& c)
{
    const double L = c.L;
    const double S = c.S;
    const double m2 = L <= 0.5 ? (1 + Ext(S)) * L : (Ext(S) + L) - Ext(S) * L;
    if (!(m2 > 0))
        return {0, 0, 0};
    const double m1 = (Ext(L) + L) - m2;
    const double sv = (Ext(m2) - m1) / m2;
    const THueSextant sextant = HueSextant(c.H);
    const int i = sextant.Index;
    const double fract = sextant.Fraction;
    const double vsf = (Ext(sv) * m2) * fract;
    const double mid1 = Ext(vsf) + m1;
    const double mid2 = Ext(m2) - vsf;
    switch (i) {
    case 0:
        return {m2, mid1, m1};
    case 1:
        return {mid2, m2, m1};
    case 2:
        return {m1, m2, mid1};
    case 3:
        return {m1, mid2, m2};
    case 4:
        return {mid1, m1, m2};
    case 5:
        return {m2, m1, mid2};
    default:
        return {0, 0, 0};
    }
}

TColorCMYK RGBToCMYK(const TColorRGB& c)
{
    // Black would divide by zero below.
    if (c.R == 0 && c.G == 0 && c.B == 0)
        return {0, 0, 0, 1};
    const double C = 1 - Ext(c.R);
    const double M = 1 - Ext(c.G);
    const double Y = 1 - Ext(c.B);
    const double K = C < M ? (Y < C ? Y : C) : (Y < M ? Y : M);
    const double factor = 1 / (1 - Ext(K));
    return {Stored((Ext(C) - K) * factor), Stored((Ext(M) - K) * factor),
            Stored((Ext(Y) - K) * factor), K};
}

TColorRGB CMYKToRGB(const TColorCMYK& c)
{
    const Ext inkLeft = 1 - Ext(c.K);
    return {Stored(1 - ((inkLeft * c.C) + c.K)), Stored(1 - ((inkLeft * c.M) + c.K)),
            Stored(1 - ((inkLeft * c.Y) + c.K))};
}

TColorRGBInt RGBToRGBInt(const TColorRGB& c)
{
    return {Round(255 * Ext(c.R)), Round(255 * Ext(c.G)), Round(255 * Ext(c.B))};
}

TColorRGB RGBIntToRGB(const TColorRGBInt& c)
{
    return {Stored(c.R * cOne255th), Stored(c.G * cOne255th), Stored(c.B * cOne255th)};
}

TColorHSVInt HSVToHSVInt(const TColorHSV& c)
{
    return {Round(360 * Ext(c.H)), Round(100 * Ext(c.S)), Round(100 * Ext(c.V))};
}

TColorHSV HSVIntToHSV(const TColorHSVInt& c)
{
    return {Stored(c.H * cOne360th), Stored(c.S * cOne100th), Stored(c.V * cOne100th)};
}

TColorHLSInt HLSToHLSInt(const TColorHLS& c)
{
    return {Round(360 * Ext(c.H)), Round(100 * Ext(c.L)), Round(100 * Ext(c.S))};
}

TColorHLS HLSIntToHLS(const TColorHLSInt& c)
{
    return {Stored(c.H * cOne360th), Stored(c.L * cOne100th), Stored(c.S * cOne100th)};
}

TColorCMYKInt CMYKToCMYKInt(const TColorCMYK& c)
{
    return {Round(100 * Ext(c.C)), Round(100 * Ext(c.M)), Round(100 * Ext(c.Y)),
            Round(100 * Ext(c.K))};
}

TColorCMYK CMYKIntToCMYK(const TColorCMYKInt& c)
{
    return {Stored(c.C * cOne100th), Stored(c.M * cOne100th), Stored(c.Y * cOne100th),
            Stored(c.K * cOne100th)};
}

TColorRGBInt ColorToRGBInt(TColor c)
{
    return {static_cast<int32_t>(c & 0xFF), static_cast<int32_t>((c >> 8) & 0xFF),
            static_cast<int32_t>((c >> 16) & 0xFF)};
}

TColor RGBIntToColor(const TColorRGBInt& c)
{
    return (static_cast<TColor>(c.R) & 0xFF) | ((static_cast<TColor>(c.G) & 0xFF) << 8) |
        ((static_cast<TColor>(c.B) & 0xFF) << 16);
}

TColorHSV ColorToHSV(TColor c)
{
    return RGBToHSV(RGBIntToRGB(ColorToRGBInt(c)));
}

// Kept in this file so that the compiler can inline the whole per-pixel chain.
TColor HSVToColor(const TColorHSV& c)
{
    return RGBIntToColor(RGBToRGBInt(HSVToRGB(c)));
}

TShownColor ShownColor(const TColorRGB& c)
{
    TShownColor shown;
    shown.HSV = RGBToHSV(c);
    shown.RGB = RGBToRGBInt(c);
    shown.HSVInt = HSVToHSVInt(shown.HSV);
    shown.HLS = HLSToHLSInt(RGBToHLS(c));
    shown.CMYK = CMYKToCMYKInt(RGBToCMYK(c));
    shown.Color = RGBIntToColor(shown.RGB);
    return shown;
}
