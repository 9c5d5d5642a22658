/*
 * Changes and compares letter case, and checks, cuts and escapes text that may hold broken UTF-8.
 * The ASCII functions go byte by byte and leave bytes from 0x80 up alone, so multi-byte sequences
 * pass through them unchanged. The UTF-8 functions walk the text with DecodeUTF8, whose result of
 * 0 marks a byte outside any well-formed sequence; the caller then copies, counts or rejects that
 * byte.
 */
#include "base/TextCase.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cwctype>
#include <locale.h>

namespace {

char LowerASCII(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

char UpperASCII(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// glibc always provides C.UTF-8 with the full Unicode case tables, independent of the user's
// locale settings; created once and kept for the run.
const locale_t UnicodeLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));

// Decodes one well-formed sequence at Text[Pos]; gives its length, or 0 when the byte there
// does not start one.
size_t DecodeUTF8(std::string_view Text, size_t Pos, char32_t& CodePoint)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(Text[i]); };
    // Pos must lie inside Text, as the lead byte is read before any length check; the callers loop
    // only while pos < Text.size().
    const uint8_t lead = byte(Pos);
    if (lead < 0x80) {
        CodePoint = lead;
        return 1;
    }
    size_t length;
    char32_t value;
    char32_t minimum;
    // The lead byte's high bits give the length and its low bits the top of the value; minimum is
    // the smallest code point that needs that length. A stray continuation byte matches no branch.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (Pos + length > Text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(Pos + i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(Pos + i) & 0x3F);
    }
    // An overlong form falls below minimum: C0 80 decodes to 0, which is less than 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    CodePoint = value;
    return length;
}

void AppendUTF8(std::string& Text, char32_t CodePoint)
{
    if (CodePoint < 0x80) {
        Text.push_back(static_cast<char>(CodePoint));
    } else if (CodePoint < 0x800) {
        // U+00E9 gives 0xC0 | 0x03 and 0x80 | 0x29, the bytes C3 A9.
        Text.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
        Text.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
    } else if (CodePoint < 0x10000) {
        Text.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
        Text.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
        Text.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
    } else {
        Text.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
        Text.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
        Text.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
        Text.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
    }
}

char32_t LowerCodePoint(char32_t CodePoint)
{
    if (CodePoint < 0x80)
        return static_cast<char32_t>(LowerASCII(static_cast<char>(CodePoint)));
    // Without the locale only ASCII letters change case; other characters stay as they are.
    if (UnicodeLocale == locale_t(nullptr))
        return CodePoint;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(CodePoint), UnicodeLocale));
}

} // namespace

std::string LowerCaseASCII(std::string_view Text)
{
    std::string result(Text);
    for (char& ch : result)
        ch = LowerASCII(ch);
    return result;
}

std::string UpperCaseASCII(std::string_view Text)
{
    std::string result(Text);
    for (char& ch : result)
        ch = UpperASCII(ch);
    return result;
}

bool SameTextASCII(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (LowerASCII(A[i]) != LowerASCII(B[i]))
            return false;
    return true;
}

bool StartsWithTextASCII(std::string_view Text, std::string_view Prefix)
{
    return Text.size() >= Prefix.size() && SameTextASCII(Text.substr(0, Prefix.size()), Prefix);
}

std::string LowerCaseUTF8(std::string_view Text)
{
    std::string result;
    // Only a first guess: lower case can take more bytes, as when U+023A (two bytes) becomes
    // U+2C65 (three).
    result.reserve(Text.size());
    size_t pos = 0;
    while (pos < Text.size()) {
        char32_t codePoint = 0;
        const size_t length = DecodeUTF8(Text, pos, codePoint);
        if (length == 0) {
            // Steps over this one byte only, since the next may start a well-formed sequence.
            result.push_back(Text[pos++]);
            continue;
        }
        AppendUTF8(result, LowerCodePoint(codePoint));
        pos += length;
    }
    return result;
}

bool IsValidUTF8(std::string_view Text)
{
    size_t pos = 0;
    while (pos < Text.size()) {
        char32_t codePoint = 0;
        const size_t length = DecodeUTF8(Text, pos, codePoint);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

std::string_view LeadingCharactersUTF8(std::string_view Text, size_t Count)
{
    size_t pos = 0;
    for (; pos < Text.size() && Count > 0; --Count) {
        char32_t codePoint = 0;
        // A length of 0 is raised to 1, so that a broken byte counts as a character and the loop
        // moves on.
        pos += std::max<size_t>(DecodeUTF8(Text, pos, codePoint), 1);
    }
    return Text.substr(0, pos);
}

bool HasControlCharacter(std::string_view Text)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // for control characters.
    for (const char ch : Text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            return true;
    return false;
}

std::string EscapedControlCharacters(std::string_view Text)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(Text[i]);
        // UTF-8 writes a C1 character as C2 and a byte from 80 to 9F. A C2 at the end of the text
        // or before any other byte is copied unchanged.
        const bool c1 = byte == 0xC2 && i + 1 < Text.size() &&
            static_cast<unsigned char>(Text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(Text[i + 1]) <= 0x9F;
        if (c1) {
            const auto code = static_cast<unsigned char>(Text[++i]);
            escaped += "\\u00";
            escaped += digits[code >> 4];
            escaped += digits[code & 0xF];
        } else if (byte < 0x20 || byte == 0x7F) {
            escaped += "\\x";
            escaped += digits[byte >> 4];
            escaped += digits[byte & 0xF];
        } else if (byte == '\\') {
            escaped += "\\\\";
        } else {
            escaped += Text[i];
        }
    }
    return escaped;
}
