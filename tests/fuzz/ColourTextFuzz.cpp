// libFuzzer target for the text readers: the integer rule and the HTML, Hex and R,G,B readers.
// Every input goes through all four, and each result is checked against a property:
//  - ParseIntegerText agrees with an independent reading built on std::from_chars;
//  - a reader that refuses leaves its output untouched;
//  - an accepted HTML or Hex text is the formatter's text of the colour (up to letter case);
//  - an accepted R,G,B text gives the clamped fields, and the formatter's text reads back.
#include "base/IntegerText.h"
#include "colour/MyColorModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

constexpr int32_t cUntouchedInt = 0x5A5A5A5A;
constexpr TColor cUntouchedColor = 0xA5A5A5A5;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return upper;
}

bool ReferenceInteger(std::string_view text, int32_t& value)
{
    if (text.size() >= 256)
        return false;
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty()) {
        switch (text.front()) {
        case '$':
        case 'x':
        case 'X':
            base = 16;
            text.remove_prefix(1);
            break;
        case '%':
            base = 2;
            text.remove_prefix(1);
            break;
        case '&':
            base = 8;
            text.remove_prefix(1);
            break;
        default:
            break;
        }
    }
    // from_chars takes no sign and no prefix of its own, so anything left over fails here.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    const uint64_t limit = base == 10 ? (negative ? 0x80000000ULL : 0x7FFFFFFFULL) : 0xFFFFFFFFULL;
    if (magnitude > limit)
        return false;
    uint32_t bits = static_cast<uint32_t>(magnitude);
    if (negative)
        bits = 0U - bits;
    value = static_cast<int32_t>(bits);
    return true;
}

void CheckInteger(std::string_view text)
{
    int32_t value = cUntouchedInt;
    int32_t expected = cUntouchedInt;
    const bool accepted = ParseIntegerText(text, value);
    Require(accepted == ReferenceInteger(text, expected));
    Require(value == expected);
}

void CheckHex(std::string_view text)
{
    TColor color = cUntouchedColor;
    if (!HexToColor(text, color)) {
        Require(color == cUntouchedColor);
        return;
    }
    Require(color <= 0xFFFFFF);
    Require(ColorToHex(color) == UpperCase(text));
}

void CheckHTML(std::string_view text)
{
    TColor color = cUntouchedColor;
    if (!HTMLToColor(text, color)) {
        Require(color == cUntouchedColor);
        return;
    }
    Require(color <= 0xFFFFFF);
    Require(ColorToHTML(color, text.front() == '#') == UpperCase(text));
}

int32_t ClampedField(std::string_view field)
{
    int32_t value = 0;
    Require(ParseIntegerText(field, value));
    return std::clamp(value, 0, 255);
}

void CheckCSS(std::string_view text)
{
    TColor color = cUntouchedColor;
    if (!CSSToColor(text, color)) {
        Require(color == cUntouchedColor);
        return;
    }
    const size_t p1 = text.find(',');
    const size_t p2 = text.find(',', p1 + 1);
    const TColorRGBInt rgb = ColorToRGBInt(color);
    Require(color <= 0xFFFFFF);
    Require(rgb.R == ClampedField(text.substr(0, p1)));
    Require(rgb.G == ClampedField(text.substr(p1 + 1, p2 - p1 - 1)));
    Require(rgb.B == ClampedField(text.substr(p2 + 1)));
    TColor reread = cUntouchedColor;
    Require(CSSToColor(ColorToCSS(color), reread) && reread == color);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckInteger(text);
    CheckHex(text);
    CheckHTML(text);
    CheckCSS(text);
    return 0;
}
