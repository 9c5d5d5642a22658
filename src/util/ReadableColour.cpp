/*
 * Measures contrast from the relative luminance of two colours and, where it is too low, searches
 * the lightness scale in both directions for a replacement. Alpha takes no part in the
 * measurement, though the candidates of the search keep it.
 */
#include "util/ReadableColour.h"

#include <cmath>

namespace {

long double Linear(long double Channel)
{
    // Undoes the sRGB transfer curve, as luminance weights apply only to linear light.
    return Channel <= 0.04045L ? Channel / 12.92L : std::pow((Channel + 0.055L) / 1.055L, 2.4L);
}

long double Luminance(const QColor& Colour)
{
    const QColor rgb = Colour.toRgb();
    return 0.2126L * Linear(rgb.redF()) + 0.7152L * Linear(rgb.greenF()) +
        0.0722L * Linear(rgb.blueF());
}

// The first colour from Start towards lightness Target, in steps of one 8-bit level, that
// reads on Background; none where even the end does not.
QColor FirstReadable(const QColor& Start, const QColor& Background, double MinimumRatio, int Target)
{
    const QColor hsl = Start.toHsl();
    const int step = Target > hsl.lightness() ? 1 : -1;
    // Target itself is still tried, and a Start already at Target gets exactly one try.
    for (int lightness = hsl.lightness(); lightness != Target + step; lightness += step) {
        const QColor candidate =
            QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, Start.alpha());
        if (ContrastRatio(candidate, Background) >= MinimumRatio)
            return candidate;
    }
    // An invalid colour is the sign of failure that ReadableOn tests for.
    return QColor();
}

} // namespace

double ContrastRatio(const QColor& A, const QColor& B)
{
    const long double a = Luminance(A);
    const long double b = Luminance(B);
    const long double lighter = a > b ? a : b;
    const long double darker = a > b ? b : a;
    return double((lighter + 0.05L) / (darker + 0.05L));
}

QColor ReadableOn(const QColor& Foreground, const QColor& Background, double MinimumRatio)
{
    if (ContrastRatio(Foreground, Background) >= MinimumRatio)
        return Foreground;
    const QColor darker = FirstReadable(Foreground, Background, MinimumRatio, 0);
    const QColor lighter = FirstReadable(Foreground, Background, MinimumRatio, 255);
    // Lightness 0 is black and 255 white, so both searches fail only if neither reaches the ratio.
    // The better of the two is then taken: they contrast equally at a luminance of about 0.18,
    // where each gives nearly 4.6.
    if (!darker.isValid())
        return lighter.isValid() ? lighter
                                 : QColor(Luminance(Background) > 0.18L ? Qt::black : Qt::white);
    if (!lighter.isValid())
        return darker;
    const int lightness = Foreground.toHsl().lightness();
    // From lightness 120, a darker match at 90 beats a lighter one at 160 (30 against 40); a tie
    // goes to the darker.
    return lightness - darker.lightness() <= lighter.lightness() - lightness ? darker : lighter;
}
