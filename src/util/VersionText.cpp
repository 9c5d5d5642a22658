/*
 * Converts versions between numbers and text, and formats the build date. The two version
 * functions are not exact inverses: the parser demands all four numbers, while the writer drops
 * trailing zeros and may add a word.
 */
#include "util/VersionText.h"

#include <array>
#include <charconv>
#include <cstdio>

std::string VersionText(const TProgramVersion& Version)
{
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + to_string.
    std::string text = std::to_string(Version.Major);
    text += '.';
    text += std::to_string(Version.Minor);
    if (Version.Release != 0 || Version.Build != 0) {
        text += '.';
        text += std::to_string(Version.Release);
    }
    if (Version.Build != 0) {
        text += '.';
        text += std::to_string(Version.Build);
        text += " Beta";
    }
    return text;
}

bool ParseVersionText(std::string_view Text, TProgramVersion& Version)
{
    const size_t end = Text.find_last_not_of(" \t\r\n");
    // Text of nothing but blanks becomes empty here and then fails at the first number.
    Text = Text.substr(0, end == std::string_view::npos ? 0 : end + 1);

    std::array<uint16_t, 4> numbers{};
    const char* pos = Text.data();
    const char* const last = Text.data() + Text.size();
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (pos == last || *pos != '.')
                return false;
            ++pos;
        }
        // from_chars accepts neither signs nor blanks, so "-1" or " 2" fail here.
        const auto [next, error] = std::from_chars(pos, last, numbers[i]);
        // A number above 65535, such as 70000, does not fit uint16_t and is reported as an error.
        if (error != std::errc() || next == pos)
            return false;
        pos = next;
    }
    if (pos != last)
        return false;
    Version = {numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

TDate BuildDate()
{
    return {2015, 6, 17};
}

std::string DateText(const TDate& Date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", Date.Year, Date.Month, Date.Day);
    return text;
}
