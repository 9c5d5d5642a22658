/*
 * Turns colour records into text for GoogleTest failure messages. Each PrintTo overload pairs a
 * record's members with their letters and hands the list to one of two helpers, which write it in
 * braces, as in {R=255, G=128, B=0}. GoogleTest finds the overloads by argument-dependent lookup,
 * so they have to stay in the namespace of the records. A packed TColor goes through the HexColor
 * wrapper and its stream operator instead.
 */
#pragma once
// GoogleTest printers for the colour records, so that a failed comparison shows the fields.
// The floating forms print with 17 significant digits: halfway faults differ in the last bit.
#include "colour/MyColorModel.h"

#include <initializer_list>
#include <iomanip>
#include <ostream>
#include <utility>

inline void PrintFloatFields(std::ostream* os,
                             std::initializer_list<std::pair<char, double>> fields)
{
    const auto flags = os->flags();
    *os << std::setprecision(17) << '{';
    const char* separator = "";
    for (const auto& [name, value] : fields) {
        *os << separator << name << '=' << value;
        separator = ", ";
    }
    *os << '}';
    os->flags(flags);
}

inline void PrintIntFields(std::ostream* os, std::initializer_list<std::pair<char, int32_t>> fields)
{
    *os << '{';
    // Empty before the first field and a comma afterwards, so the list gets no stray separator at
    // either end.
    const char* separator = "";
    for (const auto& [name, value] : fields) {
        *os << separator << name << '=' << value;
        separator = ", ";
    }
    *os << '}';
}

inline void PrintTo(const TColorRGB& c, std::ostream* os)
{
    PrintFloatFields(os, {{'R', c.R}, {'G', c.G}, {'B', c.B}});
}
inline void PrintTo(const TColorHSV& c, std::ostream* os)
{
    PrintFloatFields(os, {{'H', c.H}, {'S', c.S}, {'V', c.V}});
}
inline void PrintTo(const TColorHLS& c, std::ostream* os)
{
    PrintFloatFields(os, {{'H', c.H}, {'L', c.L}, {'S', c.S}});
}
inline void PrintTo(const TColorCMYK& c, std::ostream* os)
{
    PrintFloatFields(os, {{'C', c.C}, {'M', c.M}, {'Y', c.Y}, {'K', c.K}});
}

inline void PrintTo(const TColorRGBInt& c, std::ostream* os)
{
    PrintIntFields(os, {{'R', c.R}, {'G', c.G}, {'B', c.B}});
}
inline void PrintTo(const TColorHSVInt& c, std::ostream* os)
{
    PrintIntFields(os, {{'H', c.H}, {'S', c.S}, {'V', c.V}});
}
inline void PrintTo(const TColorHLSInt& c, std::ostream* os)
{
    PrintIntFields(os, {{'H', c.H}, {'L', c.L}, {'S', c.S}});
}
inline void PrintTo(const TColorCMYKInt& c, std::ostream* os)
{
    PrintIntFields(os, {{'C', c.C}, {'M', c.M}, {'Y', c.Y}, {'K', c.K}});
}

// TColor is a plain integer, so its printer is a wrapper used in messages.
struct HexColor {
    TColor Value;
};

// The width from setw lasts for one insertion, so it follows the '$' and pads just the number:
// 0x80FF prints as $000080FF. Fill and base would stay on the caller's stream, so both are put
// back.
inline std::ostream& operator<<(std::ostream& os, HexColor c)
{
    const auto flags = os.flags();
    const char fill = os.fill('0');
    os << '$' << std::hex << std::uppercase << std::setw(8) << c.Value;
    os.fill(fill);
    os.flags(flags);
    return os;
}
