/*
 * Turns text into a 32-bit integer in one pass from left to right: blanks, sign, base prefix, then
 * digits gathered in 64 bits and checked against a limit for the base.
 */
#include "base/IntegerText.h"

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

bool ParseIntegerText(std::string_view Text, int32_t& Value)
{
    if (Text.size() >= 256)
        return false;

    size_t i = 0;
    while (i < Text.size() && (Text[i] == ' ' || Text[i] == '\t'))
        ++i;

    bool negative = false;
    if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) {
        negative = Text[i] == '-';
        ++i;
    }

    unsigned base = 10;
    if (i < Text.size()) {
        const char ch = Text[i];
        if (ch == '$' || ch == 'x' || ch == 'X') {
            base = 16;
            ++i;
        } else if (ch == '0' && i + 1 < Text.size() && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
            base = 16;
            i += 2;
        } else if (ch == '%') {
            base = 2;
            ++i;
        } else if (ch == '&') {
            base = 8;
            ++i;
        }
    }

    // Nothing is left here for an empty text, a lone sign or a bare prefix such as "$".
    if (i == Text.size())
        return false;

    // Decimal may reach 2147483648 (for the negative bound); other bases fill 32 bits.
    const uint64_t limit = base == 10 ? (negative ? 2147483648ULL : 2147483647ULL) : 0xFFFFFFFFULL;
    uint64_t magnitude = 0;
    for (; i < Text.size(); ++i) {
        const int digit = HexDigitValue(Text[i]);
        if (digit < 0 || digit >= static_cast<int>(base))
            return false;
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        // Checked after every digit, so magnitude is at most 0xFFFFFFFF before the next
        // multiplication and cannot overflow 64 bits.
        if (magnitude > limit)
            return false;
    }

    uint32_t bits = static_cast<uint32_t>(magnitude);
    // Unsigned negation wraps modulo 2^32: "-2147483648" gives 0x80000000, the lowest int32_t, and
    // "-$1" gives 0xFFFFFFFF, which is -1.
    if (negative)
        bits = 0U - bits;
    Value = static_cast<int32_t>(bits);
    return true;
}
