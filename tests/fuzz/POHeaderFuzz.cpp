// libFuzzer target for the header reader of the language catalogue. Properties:
//  - no header found means no lines;
//  - unescaping never lengthens a line ("\n" becomes CR LF, every other escape one character),
//    so the lines together are no longer than the text;
//  - a caption made of any header line has at most MaxCaptionLength characters.
#include "base/TextCase.h"
#include "languages/LanguageCatalogue.h"
#include "languages/POHeader.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool Condition)
{
    if (!Condition)
        std::abort();
}

size_t Characters(std::string_view Text)
{
    size_t count = 0;
    for (; !Text.empty(); ++count)
        Text.remove_prefix(LeadingCharactersUTF8(Text, 1).size());
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    std::vector<std::string> lines{"stale"};
    const bool found = ParsePOHeader(text, lines);
    Require(found || lines.empty());
    size_t total = 0;
    for (const std::string& line : lines)
        total += line.size();
    Require(total <= text.size());

    TLanguageInfo info;
    info.Code = "xx";
    for (const std::string& line : lines) {
        info.Header.LanguageName = line;
        info.Header.LanguageNameNative = line;
        Require(Characters(LanguageCaption(info)) <= MaxCaptionLength);
    }
    return 0;
}
