#include "languages/POHeader.h"

#include <fstream>

namespace {

// Reads one line ending in CR LF, LF, CR or the end of the file; false at the end of the file.
bool ReadPhysicalLine(std::istream& Stream, std::string& Line)
{
    Line.clear();
    std::streambuf* buffer = Stream.rdbuf();
    bool readAny = false;
    for (;;) {
        const int ch = buffer->sbumpc();
        if (ch == std::char_traits<char>::eof())
            return readAny;
        readAny = true;
        if (ch == '\n')
            return true;
        if (ch == '\r') {
            if (buffer->sgetc() == '\n')
                buffer->sbumpc();
            return true;
        }
        Line.push_back(static_cast<char>(ch));
    }
}

bool StartsWith(const std::string& Line, std::string_view Prefix)
{
    return std::string_view(Line).substr(0, Prefix.size()) == Prefix;
}

// The text between a prefix of PrefixLength characters and the line's last character; a line
// too short for both gives nothing.
std::string_view InnerText(const std::string& Line, size_t PrefixLength)
{
    if (Line.size() < PrefixLength + 1)
        return {};
    return std::string_view(Line).substr(PrefixLength, Line.size() - PrefixLength - 1);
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

bool ReadPOHeader(const std::string& FileName, std::vector<std::string>& Lines)
{
    Lines.clear();
    std::ifstream file(FileName, std::ios::binary);
    if (!file)
        return false;

    bool found = false;
    THeaderState state = THeaderState::SeekingHeader;
    std::string line;
    while (ReadPhysicalLine(file, line)) {
        switch (state) {
        case THeaderState::SeekingHeader:
            if (StartsWith(line, "msgid \"\""))
                state = THeaderState::SeekingText;
            break;
        case THeaderState::SeekingText:
            if (StartsWith(line, "msgstr \"")) {
                state = THeaderState::InsideText;
                found = true;
                Lines.push_back(UnescapePOText(InnerText(line, 8)));
            }
            break;
        case THeaderState::InsideText:
            if (!StartsWith(line, "\""))
                return found;
            Lines.push_back(UnescapePOText(InnerText(line, 1)));
            break;
        }
    }
    return found;
}
