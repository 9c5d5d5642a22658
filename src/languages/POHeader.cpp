/*
 * Walks the text line by line through three states: it waits for the empty msgid, then for its
 * msgstr, then gathers the quoted lines that continue it. Each gathered line loses its quotes and
 * is unescaped into one element of the result. The walk stops at the end of the header, so later
 * entries are not looked at.
 */
#include "languages/POHeader.h"

#include "base/FileBytes.h"
#include "base/TextLines.h"

namespace {

// The text between a prefix of PrefixLength characters and the line's last character; a line
// too short for both gives nothing.
std::string_view InnerText(std::string_view Line, size_t PrefixLength)
{
    // The added 1 is the closing quote, which keeps the subtraction below from wrapping around.
    if (Line.size() < PrefixLength + 1)
        return {};
    return Line.substr(PrefixLength, Line.size() - PrefixLength - 1);
}

enum class THeaderState { SeekingHeader, SeekingText, InsideText };

} // namespace

std::string UnescapePOText(std::string_view Text)
{
    std::string result;
    result.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const char ch = Text[i];
        if (ch != '\\') {
            result.push_back(ch);
            continue;
        }
        // A backslash that ends the text has nothing to escape and is dropped.
        if (++i == Text.size())
            break;
        switch (Text[i]) {
        case 'n':
            result += "\r\n";
            break;
        case 't':
            result.push_back('\t');
            break;
        default:
            result.push_back(Text[i]);
            break;
        }
    }
    return result;
}

bool ParsePOHeader(std::string_view Text, std::vector<std::string>& Lines)
{
    Lines.clear();
    bool found = false;
    THeaderState state = THeaderState::SeekingHeader;
    std::string_view line;
    while (TakeLine(Text, line)) {
        switch (state) {
        case THeaderState::SeekingHeader:
            if (line.starts_with("msgid \"\""))
                state = THeaderState::SeekingText;
            break;
        case THeaderState::SeekingText:
            if (line.starts_with("msgstr \"")) {
                state = THeaderState::InsideText;
                found = true;
                // The prefix msgstr " has 8 characters; a bare msgstr "" has 9, so 9 - 8 - 1
                // leaves an empty first element.
                Lines.push_back(UnescapePOText(InnerText(line, 8)));
            }
            break;
        case THeaderState::InsideText:
            // The first line without a leading quote, a blank one included, ends the header.
            if (!line.starts_with("\""))
                return found;
            Lines.push_back(UnescapePOText(InnerText(line, 1)));
            break;
        }
    }
    return found;
}

bool ReadPOHeader(const std::string& FileName, std::vector<std::string>& Lines)
{
    Lines.clear();
    std::string text;
    return ReadWholeFile(FileName, text, TranslationFileLimit) && ParsePOHeader(text, Lines);
}
