#pragma once
// The line rule of the program's text files: a line ends in CR LF, LF, CR or the end of the text.
#include <string_view>

// Takes the first line off Text, without its line end, into Line; false when Text is empty.
inline bool TakeLine(std::string_view& Text, std::string_view& Line)
{
    if (Text.empty())
        return false;
    // A plain loop: find_first_of calls memchr on the two line ends for every character.
    size_t end = 0;
    while (end < Text.size() && Text[end] != '\r' && Text[end] != '\n')
        ++end;
    Line = Text.substr(0, end);
    if (end == Text.size())
        Text = {};
    else
        Text.remove_prefix(
            end + (Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n' ? 2 : 1));
    return true;
}
