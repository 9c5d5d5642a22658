#include "languages/LanguageCatalogue.h"

#include "languages/LanguagePaths.h"
#include "languages/POHeader.h"
#include "languages/TextCase.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

struct THeaderKey {
    std::string_view Key;
    std::string TLanguageHeader::*Field;
};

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
    const auto isBlank = [](char ch) { return static_cast<unsigned char>(ch) <= 32; };
    size_t first = 0;
    size_t last = Text.size();
    while (first < last && isBlank(Text[first]))
        ++first;
    while (last > first && isBlank(Text[last - 1]))
        --last;
    return std::string(Text.substr(first, last - first));
}

void ReadHeaderField(const std::string& Line, TLanguageHeader& Header)
{
    for (const THeaderKey& key : HeaderKeys) {
        if (StartsWithTextASCII(Line, key.Key)) {
            Header.*key.Field = TrimControlsAndBlanks(std::string_view(Line).substr(key.Key.size()));
            return;
        }
    }
}

int CompareLowerCase(const std::string& A, const std::string& B)
{
    return LowerCaseUTF8(A).compare(LowerCaseUTF8(B));
}

} // namespace

void FindTranslationFiles(const std::string& Folder, std::vector<std::string>& Files)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entries(fs::u8path(Folder), error);
    if (error)
        return;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_directory(error))
            continue;
        const std::string name = entry.path().filename().string();
        if (name.size() >= 3 && SameTextASCII(std::string_view(name).substr(name.size() - 3), ".po"))
            names.push_back(name);
    }
    // The order of a directory listing differs between file systems; sorting keeps the order
    // of entries with equal sort keys the same on every machine.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        Files.push_back(IncludeTrailingDelimiter(Folder) + name);
}

bool ReadLanguageInfo(const std::string& FileName, TLanguageInfo& Info)
{
    Info = TLanguageInfo{};
    Info.FileName = FileName;
    Info.Code = CodeFromFileName(FileName);
    if (Info.Code.empty())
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
    if (const int byName = CompareLowerCase(A.Header.LanguageName, B.Header.LanguageName))
        return byName;
    if (const int byCountry = CompareLowerCase(A.Header.CountryName, B.Header.CountryName))
        return byCountry;
    return CompareLowerCase(A.Code, B.Code);
}

std::string LanguageCaption(const TLanguageInfo& Info)
{
    if (Info.Header.LanguageName.empty())
        return "[" + Info.Code + "]";
    if (Info.Header.LanguageNameNative.empty())
        return Info.Header.LanguageName;
    return Info.Header.LanguageName + " - " + Info.Header.LanguageNameNative;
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
        if (!info.Header.Country.empty())
            info.FlagFile = FlagFileName(FlagsFolder, info.Header.Country);
        FItems.push_back(std::move(info));
    }
    SortLanguages();
}

void TLanguageCatalogue::SortLanguages()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const TLanguageInfo& A, const TLanguageInfo& B) {
        return CompareLanguages(A, B) < 0;
    });
}

bool TLanguageCatalogue::FindLanguage(const std::string& Code, TLanguageInfo& Info) const
{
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
