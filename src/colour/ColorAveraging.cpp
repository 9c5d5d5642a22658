/*
 * Averages a list of colours channel by channel on the 0 to 1 scale, either plainly or as the root
 * of the mean square, and returns a packed colour. An unknown method or an empty list throws, so
 * the division by the count never meets zero.
 */
#include "colour/MyColorModel.h"

#include "base/Exception.h"

#include <cmath>

// The sums stay extended through the loop: rounding them to double after each addition
// changes halfway results (the mean of 3,0,0 and black must give 1, not 2).
TColor AverageColorList(TColorAveragingMethod Method, std::span<const TColor> Colors)
{
    if (Method != camArithmeticMean && Method != camRootMeanSquare)
        throw Exception("Unknown color averaging method");
    if (Colors.empty())
        throw Exception("No colors supplied for color averaging");

    const bool squares = Method == camRootMeanSquare;
    long double sumR = 0, sumG = 0, sumB = 0;
    for (const TColor color : Colors) {
        const TColorRGB rgb = RGBIntToRGB(ColorToRGBInt(color));
        if (squares) {
            // The cast comes before the multiplication, so the square itself is formed in extended
            // precision, not rounded to double first.
            sumR = static_cast<long double>(rgb.R) * rgb.R + sumR;
            sumG = static_cast<long double>(rgb.G) * rgb.G + sumG;
            sumB = static_cast<long double>(rgb.B) * rgb.B + sumB;
        } else {
            sumR = rgb.R + sumR;
            sumG = rgb.G + sumG;
            sumB = rgb.B + sumB;
        }
    }

    const long double count = static_cast<long double>(Colors.size());
    TColorRGB mean{static_cast<double>(sumR / count), static_cast<double>(sumG / count),
                   static_cast<double>(sumB / count)};
    // The root undoes the squaring: 255 and 0 average to sqrt(0.5) = 0.707, which becomes 180,
    // above the plain mean of 127.5.
    if (squares) {
        for (double* channel : {&mean.R, &mean.G, &mean.B})
            if (*channel != 0)
                *channel = static_cast<double>(sqrtl(*channel));
    }
    TColorRGBInt rgb = RGBToRGBInt(mean);
    ClampRGBInt(rgb);
    return RGBIntToColor(rgb);
}
