/*
 * Turns a printf format into a list of the arguments it would take and compares two such lists.
 * PrintfConversions walks from one "%" to the next, and its two reading helpers move the shared
 * position on as they consume characters. SameConversions then needs only an equality test, since
 * order, count and length modifiers are all in the list.
 */
#include "languages/FormatConversions.h"

#include <algorithm>

namespace {

constexpr std::string_view Flags = "-+ #0'";
constexpr std::string_view ConversionLetters = "diouxXeEfFgGaAcspn";

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Reads a width or precision at Pos: digits, or "*" which takes an int argument.
void ReadCount(std::string_view Text, size_t& Pos, std::vector<std::string>& Conversions)
{
    if (Pos < Text.size() && Text[Pos] == '*') {
        Conversions.emplace_back("int");
        ++Pos;
        return;
    }
    while (Pos < Text.size() && IsDigit(Text[Pos]))
        ++Pos;
}

// Two-letter modifiers are tried before their one-letter prefixes; with "h" first, "%hhd" would
// leave an "h" where the conversion letter is expected and give "?". Pos may equal the text's
// size, where substr gives an empty view.
std::string ReadLengthModifier(std::string_view Text, size_t& Pos)
{
    for (std::string_view modifier : {"hh", "ll", "h", "l", "L", "q", "j", "z", "t"}) {
        if (Text.substr(Pos, modifier.size()) == modifier) {
            Pos += modifier.size();
            return std::string(modifier);
        }
    }
    return {};
}

} // namespace

std::vector<std::string> PrintfConversions(std::string_view Text)
{
    std::vector<std::string> conversions;
    size_t pos = 0;
    while ((pos = Text.find('%', pos)) != std::string_view::npos) {
        ++pos;
        if (pos < Text.size() && Text[pos] == '%') {
            ++pos;
            continue;
        }
        // Looks ahead without moving pos, because digits here may be a width: "%1$s" gives "$",
        // while "%05d" falls through, the "0" read as a flag and the "5" as a width.
        size_t digitsEnd = pos;
        while (digitsEnd < Text.size() && IsDigit(Text[digitsEnd]))
            ++digitsEnd;
        if (digitsEnd > pos && digitsEnd < Text.size() && Text[digitsEnd] == '$') {
            conversions.emplace_back("$");
            pos = digitsEnd + 1;
            continue;
        }
        while (pos < Text.size() && Flags.find(Text[pos]) != std::string_view::npos)
            ++pos;
        ReadCount(Text, pos, conversions);
        if (pos < Text.size() && Text[pos] == '.') {
            ++pos;
            ReadCount(Text, pos, conversions);
        }
        std::string conversion = ReadLengthModifier(Text, pos);
        if (pos < Text.size() && ConversionLetters.find(Text[pos]) != std::string_view::npos) {
            conversion.push_back(Text[pos++]);
            conversions.push_back(std::move(conversion));
        } else {
            // The offending character is not consumed, so a "%" there starts a conversion of its
            // own: "%5%d" gives "?" and then "d".
            conversions.emplace_back("?");
        }
    }
    return conversions;
}

bool SameConversions(std::string_view Original, std::string_view Translation)
{
    const std::vector<std::string> original = PrintfConversions(Original);
    const std::vector<std::string> translation = PrintfConversions(Translation);
    const auto writesThrough = [](const std::string& Conversion) {
        return Conversion.back() == 'n';
    };
    // Testing the original is enough: a translation with "%n" can only equal a list that has it
    // too.
    if (std::any_of(original.begin(), original.end(), writesThrough))
        return false;
    return original == translation;
}
