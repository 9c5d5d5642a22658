#pragma once
// The sextant of the colour circle that a hue falls into and how far through it the hue lies,
// as the conversions to RGB form them (x87 extended intermediates, double named values).
#include <cstdint>

struct THueSextant {
    int32_t Index = 0; // 0..5; a NaN hue gives a value outside that range
    double Fraction = 0; // 0 <= Fraction < 1
};

// A hue of exactly 1.0 (360 degrees) and anything outside one turn fall into sextant 0. A NaN
// hue is left alone: no caller can form one, and testing for it made a field rebuild a quarter
// slower.
inline THueSextant HueSextant(double H)
{
    double h6 = 6 * static_cast<long double>(H);
    if (h6 < 0 || h6 >= 6)
        h6 = 0;
    const int32_t i = static_cast<int32_t>(h6);
    return {i, static_cast<double>(static_cast<long double>(h6) - i)};
}
