#include "colour/MyColorModel.h"

#include "base/IntegerText.h"

namespace {

constexpr char cHexDigits[] = "0123456789ABCDEF";
constexpr size_t cHexLength = 6;

void AppendHexByte(std::string& text, int32_t byte)
{
    text += cHexDigits[(byte >> 4) & 0xF];
    text += cHexDigits[byte & 0xF];
}

} // namespace

std::string ColorToHTML(TColor c, bool WithHash)
{
    const TColorRGBInt rgb = ColorToRGBInt(c);
    std::string text;
    text.reserve(cHexLength + 1);
    if (WithHash)
        text += '#';
    AppendHexByte(text, rgb.R);
    AppendHexByte(text, rgb.G);
    AppendHexByte(text, rgb.B);
    return text;
}

// The whole value with at least six digits: a set high byte would show as eight.
std::string ColorToHex(TColor c)
{
    int digits = 8;
    while (digits > static_cast<int>(cHexLength) && ((c >> ((digits - 1) * 4)) & 0xF) == 0)
        --digits;
    std::string text;
    for (int i = digits - 1; i >= 0; --i)
        text += cHexDigits[(c >> (i * 4)) & 0xF];
    return text;
}

std::string ColorToCSS(TColor c)
{
    const TColorRGBInt rgb = ColorToRGBInt(c);
    return std::to_string(rgb.R) + ',' + std::to_string(rgb.G) + ',' + std::to_string(rgb.B);
}

bool HexToColor(std::string_view Text, TColor& Color)
{
    if (Text.size() != cHexLength)
        return false;
    TColor value = 0;
    for (const char ch : Text) {
        const int digit = HexDigitValue(ch);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<TColor>(digit);
    }
    Color = value;
    return true;
}

// RRGGBB, with or without "#", whatever the hash setting; no short form, no spaces.
bool HTMLToColor(std::string_view Text, TColor& Color)
{
    if (Text.size() == cHexLength + 1) {
        if (Text.front() != '#')
            return false;
        Text.remove_prefix(1);
    } else if (Text.size() != cHexLength) {
        return false;
    }
    const char swapped[cHexLength] = {Text[4], Text[5], Text[2], Text[3], Text[0], Text[1]};
    return HexToColor(std::string_view(swapped, cHexLength), Color);
}

// Three integer fields; out-of-range values are clamped, not refused. Commas past the second
// stay in the last field, which then fails the integer rule.
bool CSSToColor(std::string_view Text, TColor& Color)
{
    const size_t p1 = Text.find(',');
    if (p1 == std::string_view::npos)
        return false;
    const size_t p2 = Text.find(',', p1 + 1);
    if (p2 == std::string_view::npos)
        return false;
    TColorRGBInt rgb;
    if (!ParseIntegerText(Text.substr(0, p1), rgb.R) ||
        !ParseIntegerText(Text.substr(p1 + 1, p2 - p1 - 1), rgb.G) ||
        !ParseIntegerText(Text.substr(p2 + 1), rgb.B))
        return false;
    ClampRGBInt(rgb);
    Color = RGBIntToColor(rgb);
    return true;
}
