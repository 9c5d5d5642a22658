#pragma once
// The line rule of the program's text files: a line ends in CR LF, LF, CR or the end of the text.
#include <string_view>

// Takes the first line off Text, without its line end, into Line; false when Text is empty.
inline bool TakeLine(std::string_view& Text, std::string_view& Line)
{
    if (Text.empty())
        return false;
    const size_t end = Text.find_first_of("\r\n");
    Line = Text.substr(0, end);
    if (end == std::string_view::npos)
        Text = {};
    else
        Text.remove_prefix(end + (Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n' ? 2 : 1));
    return true;
}
