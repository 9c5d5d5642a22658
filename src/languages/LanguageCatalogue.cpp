/*
 * Builds the sorted list of available translations from a folder of .po files. LoadLanguages
 * collects the paths, reads a code and header for each, drops those that fail, adds the flag path
 * and sorts. FindLanguage then searches that order, so sorting also decides which of two entries
 * with equal codes is found. LanguageCaption works from one entry alone and bounds its work
 * however long the header's names are.
 */
#include "languages/LanguageCatalogue.h"

#include "base/TextCase.h"
#include "languages/LanguagePaths.h"
#include "languages/POHeader.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <tuple>

namespace {

struct THeaderKey {
    std::string_view Key;
    std::string TLanguageHeader::*Field;
};

// Keys are matched as prefixes of a line. The closing colon is part of each key, so "X-Country:"
// does not take an "X-Country-Name:" line.
constexpr THeaderKey HeaderKeys[] = {
    {"X-Country:", &TLanguageHeader::Country},
    {"X-Country-Name:", &TLanguageHeader::CountryName},
    {"Language:", &TLanguageHeader::Language},
    {"X-Language-Name:", &TLanguageHeader::LanguageName},
    {"X-Language-Name-Native:", &TLanguageHeader::LanguageNameNative},
    {"X-Translators:", &TLanguageHeader::Translators},
};

std::string TrimControlsAndBlanks(std::string_view Text)
{
    // The cast keeps UTF-8 bytes above 127 from counting as negative, and so as blank, where char
    // is signed.
    const auto isBlank = [](char ch) { return static_cast<unsigned char>(ch) <= 32; };
    size_t first = 0;
    size_t last = Text.size();
    while (first < last && isBlank(Text[first]))
        ++first;
    while (last > first && isBlank(Text[last - 1]))
        --last;
    return std::string(Text.substr(first, last - first));
}

// When a key occurs on several lines the last one wins, since each match overwrites the field.
void ReadHeaderField(const std::string& Line, TLanguageHeader& Header)
{
    for (const THeaderKey& key : HeaderKeys) {
        if (StartsWithTextASCII(Line, key.Key)) {
            Header.*key.Field =
                TrimControlsAndBlanks(std::string_view(Line).substr(key.Key.size()));
            return;
        }
    }
}

using TSortKey = std::tuple<std::string, std::string, std::string>;

TSortKey SortKey(const TLanguageInfo& Info)
{
    return {LowerCaseUTF8(Info.Header.LanguageName), LowerCaseUTF8(Info.Header.CountryName),
            LowerCaseUTF8(Info.Code)};
}

} // namespace

void FindTranslationFiles(const std::string& Folder, std::vector<std::string>& Files)
{
    namespace fs = std::filesystem;
    // With an error code, a missing or unreadable folder ends the scan quietly instead of
    // throwing.
    std::error_code error;
    fs::directory_iterator entries(fs::u8path(Folder), error);
    if (error)
        return;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_directory(error))
            continue;
        const std::string name = entry.path().filename().string();
        // The length test comes first because size() - 3 would wrap around for a shorter name.
        if (name.size() >= 3 &&
            SameTextASCII(std::string_view(name).substr(name.size() - 3), ".po"))
            names.push_back(name);
    }
    // The order of a directory listing differs between file systems; sorting keeps the order
    // of entries with equal sort keys the same on every machine.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        Files.push_back(IncludeTrailingDelimiter(Folder) + name);
}

// Info is reset before anything is checked, so after false it holds no earlier entry's data, but
// FileName and Code may be filled.
bool ReadLanguageInfo(const std::string& FileName, TLanguageInfo& Info)
{
    Info = TLanguageInfo{};
    Info.FileName = FileName;
    Info.Code = CodeFromFileName(FileName);
    // The code is stored as a line of Settings.ini.
    if (Info.Code.empty() || HasControlCharacter(Info.Code))
        return false;
    std::vector<std::string> lines;
    if (!ReadPOHeader(FileName, lines))
        return false;
    for (const std::string& line : lines)
        ReadHeaderField(line, Info.Header);
    return true;
}

int CompareLanguages(const TLanguageInfo& A, const TLanguageInfo& B)
{
    const TSortKey a = SortKey(A);
    const TSortKey b = SortKey(B);
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::string LanguageCaption(const TLanguageInfo& Info)
{
    // Built from pieces cut one past the cap (enough to tell that the caption is too long): a
    // header's names may be millions of characters long.
    const auto capped = [](std::string_view Text) {
        // With a cap of 200, a name of 5000 characters is cut to 201: still over the cap, so the
        // ellipsis is added below just as for the full name.
        return LeadingCharactersUTF8(Text, MaxCaptionLength + 1);
    };
    std::string caption;
    if (Info.Header.LanguageName.empty())
        caption = "[" + std::string(capped(Info.Code)) + "]";
    else if (Info.Header.LanguageNameNative.empty())
        caption = capped(Info.Header.LanguageName);
    else
        caption = std::string(capped(Info.Header.LanguageName)) + " - " +
            std::string(capped(Info.Header.LanguageNameNative));
    // The sizes are in bytes, but the view is a leading part of caption, so equal sizes mean that
    // nothing was cut.
    const std::string_view shown = LeadingCharactersUTF8(caption, MaxCaptionLength);
    if (shown.size() == caption.size())
        return caption;
    // One character fewer leaves room for the ellipsis: 199 plus 1 makes 200.
    return std::string(LeadingCharactersUTF8(caption, MaxCaptionLength - 1)) + "\u2026";
}

void TLanguageCatalogue::LoadLanguages(const std::string& LanguagesFolder,
                                       const std::string& FlagsFolder)
{
    FItems.clear();
    std::vector<std::string> candidates;
    FindTranslationFiles(LanguagesFolder, candidates);
    for (const std::string& fileName : candidates) {
        TLanguageInfo info;
        if (!ReadLanguageInfo(fileName, info))
            continue;
        // Without a country FlagFile stays empty, which marks an entry that has no flag.
        if (!info.Header.Country.empty())
            info.FlagFile = FlagFileName(FlagsFolder, info.Header.Country);
        FItems.push_back(std::move(info));
    }
    SortLanguages();
}

void TLanguageCatalogue::SortLanguages()
{
    // The lower-case keys once per entry rather than at every comparison, since a hostile
    // header's names may be millions of characters long.
    struct TKeyed {
        TSortKey Key;
        TLanguageInfo Info;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(FItems.size());
    // The braces evaluate left to right, so the key is taken from info before its strings are
    // moved away. FItems holds moved-from entries until it is cleared and refilled below.
    for (TLanguageInfo& info : FItems)
        keyed.push_back({SortKey(info), std::move(info)});
    // Stable, so entries with equal keys keep the file-name order that FindTranslationFiles gave
    // them. The order must agree with CompareLanguages, which compares the same SortKey.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const TKeyed& A, const TKeyed& B) { return A.Key < B.Key; });
    FItems.clear();
    for (TKeyed& item : keyed)
        FItems.push_back(std::move(item.Info));
}

bool TLanguageCatalogue::FindLanguage(const std::string& Code, TLanguageInfo& Info) const
{
    // These two words are refused before the search, so a file whose code is one of them cannot be
    // selected by it.
    if (SameTextASCII(Code, "AUTOMATIC") || SameTextASCII(Code, "DEFAULT"))
        return false;
    for (const TLanguageInfo& item : FItems) {
        if (SameTextASCII(item.Code, Code)) {
            Info = item;
            return true;
        }
    }
    return false;
}
