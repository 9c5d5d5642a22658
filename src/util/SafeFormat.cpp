/*
 * Copies the pattern character by character, letting each argument that a conversion consumes
 * append itself to the result.
 */
#include "util/SafeFormat.h"

#include <charconv>

void TFormatArg::AppendTo(std::string& Out) const
{
    if (FIsText) {
        Out += FText;
        return;
    }
    // Room for the longest long long, 20 characters with its sign; to_chars writes no terminating
    // zero.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, FNumber).ptr;
    Out.append(digits, end);
}

std::string SafeFormat(std::string_view Pattern, std::initializer_list<TFormatArg> Args)
{
    std::string out;
    out.reserve(Pattern.size() + 64);
    auto next = Args.begin();
    for (size_t i = 0; i < Pattern.size(); ++i) {
        const char ch = Pattern[i];
        if (ch != '%' || i + 1 == Pattern.size()) {
            out += ch;
            continue;
        }
        const char conversion = Pattern[i + 1];
        if (conversion == '%') {
            out += '%';
            ++i;
        } else if ((conversion == 's' || conversion == 'd') && next != Args.end()) {
            (next++)->AppendTo(out);
            ++i;
        } else {
            // Only the "%" is copied here; the character after it goes through the loop as
            // ordinary text.
            out += ch;
        }
    }
    return out;
}
