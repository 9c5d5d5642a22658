#pragma once
// The catalogue of the translations found in the languages folder: one entry per .po file whose
// name carries a language code and whose header can be found. Built once, then read only.
#include <string>
#include <vector>

// Fields of a translation's header, each empty when its key is absent.
struct TLanguageHeader {
    std::string Country; // "X-Country:", names the flag picture
    std::string CountryName; // "X-Country-Name:", second sort key
    std::string Language; // "Language:", kept only
    std::string LanguageName; // "X-Language-Name:", first sort key and menu caption
    std::string LanguageNameNative; // "X-Language-Name-Native:", menu caption
    std::string Translators; // "X-Translators:", named in the restart message
};

struct TLanguageInfo {
    std::string FileName; // full path of the .po file, as the folder scan reported it
    std::string Code; // from the file name, never empty in a catalogue entry
    std::string FlagFile; // full path of the flag picture, empty when no country; may not exist
    TLanguageHeader Header;
};

// Appends the full path of every file directly in Folder whose name ends in ".po" (any case),
// in byte order of the names. Subfolders are neither reported nor entered; a missing folder
// gives nothing.
void FindTranslationFiles(const std::string& Folder, std::vector<std::string>& Files);

// Fills Info from the file: FileName, Code and the six header fields. False, with the file
// unread, when the name carries no code or one holding a control character (a code is stored
// as one line of Settings.ini); otherwise what ReadPOHeader gives.
bool ReadLanguageInfo(const std::string& FileName, TLanguageInfo& Info);

// Orders by LanguageName, then CountryName, then Code, each in Unicode lower case compared
// byte by byte (a prefix first). Negative, zero or positive.
int CompareLanguages(const TLanguageInfo& A, const TLanguageInfo& B);

// The longest caption shown, in characters (see LeadingCharactersUTF8).
inline constexpr size_t MaxCaptionLength = 200;

// "LanguageName - LanguageNameNative", or LanguageName alone when there is no native name, or
// "[Code]" when there is no LanguageName; cut to MaxCaptionLength characters, the last an
// ellipsis, when longer. The header keeps its whole text.
std::string LanguageCaption(const TLanguageInfo& Info);

class TLanguageCatalogue {
public:
    // Rebuilds the catalogue from the .po files directly in LanguagesFolder; flag pictures are
    // looked for in FlagsFolder. Unusable files are skipped silently.
    void LoadLanguages(const std::string& LanguagesFolder, const std::string& FlagsFolder);

    // The first entry, in sorted order, whose Code equals Code ignoring ASCII case; false for
    // "AUTOMATIC" and "DEFAULT" in any case. Info is written only when found.
    bool FindLanguage(const std::string& Code, TLanguageInfo& Info) const;

    const std::vector<TLanguageInfo>& Items() const { return FItems; }

private:
    void SortLanguages();

    std::vector<TLanguageInfo> FItems;
};
