// libFuzzer target for the INI reader and the settings read from it. Properties:
//  - the text written back reads back to the same text (one line per entry, CR LF ends, no
//    line break inside a name or value);
//  - the settings read from any text, written and read again, are the same settings.
#include "shell/IniFile.h"
#include "shell/MySettings.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool Condition)
{
    if (!Condition)
        std::abort();
}

bool OneEntryPerLine(std::string_view Text)
{
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\n' && (i == 0 || Text[i - 1] != '\r'))
            return false;
        if (Text[i] == '\r' && (i + 1 == Text.size() || Text[i + 1] != '\n'))
            return false;
    }
    return Text.empty() || Text.ends_with("\r\n");
}

bool SameSettings(const TSettings& A, const TSettings& B)
{
    return A.SelectedColor == B.SelectedColor && A.HideOnPick == B.HideOnPick &&
        A.ColorToClipboard == B.ColorToClipboard &&
        A.ColorToClipboardFormat == B.ColorToClipboardFormat &&
        A.WebColorWithHash == B.WebColorWithHash && A.LanguageCode == B.LanguageCode &&
        A.BiDiCode == B.BiDiCode && A.PickerSpotSize == B.PickerSpotSize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    const TIniFile ini = TIniFile::Parse(text);
    const std::string written = ini.Text();
    Require(OneEntryPerLine(written));
    Require(TIniFile::Parse(written).Text() == written);

    TSettings first;
    first.SetDefaults();
    first.ReadFrom(ini);
    TIniFile stored;
    first.WriteTo(stored);
    TSettings second;
    second.SetDefaults();
    second.ReadFrom(TIniFile::Parse(stored.Text()));
    Require(SameSettings(first, second));
    return 0;
}
