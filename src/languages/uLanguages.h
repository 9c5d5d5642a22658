#pragma once
// The language of the run and the Language menu. The catalogue itself (LanguageCatalogue.h)
// needs no Qt; this class adds the start-up choice, the text direction and the menu.
#include "languages/LanguageCatalogue.h"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
struct TLanguageSources;

// Raised with the code of the chosen Language menu item ("DEFAULT", "AUTOMATIC" or a code).
using TOnLanguageSelected = std::function<void(const std::string& LangCode)>;

class TLanguages {
public:
    // Applies the saved language before any window exists: installs the translation files of
    // the program (named after the executable) and of the platform texts (LCLStrConsts) and sets
    // the application's text direction. LanguageCode "DEFAULT" translates nothing, "AUTOMATIC"
    // or empty detects the language; BiDiCode "AUTO" or empty follows the language, "LTR" and
    // "RTL" force a direction, any other code leaves it. Codes ignore ASCII case. A missing or
    // broken file leaves the original texts. Starts from the original texts on every call.
    void InitLanguage(const std::string& LanguagesFolder, const std::string& LanguageCode,
                      const std::string& BiDiCode);
    // The same with the detection reading Sources instead of the process's own.
    void InitLanguage(const std::string& LanguagesFolder, const std::string& LanguageCode,
                      const std::string& BiDiCode, const TLanguageSources& Sources);

    // Rebuilds the catalogue (see TLanguageCatalogue::LoadLanguages).
    void LoadLanguages(const std::string& LanguagesFolder, const std::string& FlagsFolder);

    // Appends to Parent: "Original (English)"; then, when the catalogue is not empty,
    // "Autodetect", a separator and one item per entry with its flag. The item of the code in
    // force is checked and shows no flag. Parent is not emptied first; the menu must not
    // outlive this object.
    void BuildLanguageMenu(QMenu* Parent);

    bool FindLanguage(const std::string& Code, TLanguageInfo& Info) const;
    std::string LanguageCaption(const TLanguageInfo& Info) const;
    const std::vector<TLanguageInfo>& Items() const { return FCatalogue.Items(); }

    // The codes in force for this run ("AUTOMATIC" and "AUTO" for empty settings).
    const std::string& LanguageCode() const { return FLanguageCode; }
    const std::string& BiDiCode() const { return FBiDiCode; }

    // Called when a Language menu item is chosen, also the checked one; nothing else happens.
    TOnLanguageSelected OnLanguageSelected;

private:
    bool LoadTranslation(const std::string& LanguagesFolder, const std::vector<std::string>& Codes);
    void AddLanguageItem(QMenu& Parent, const std::string& Code, const std::string& Caption,
                         const std::string& FlagFile);
    void AddMenuSeparator(QMenu& Parent);
    void LoadItemFlag(QAction& Item, const std::string& FlagFile, int FlagSide);
    void LanguageItemClick(QAction& Item);

    std::string FLanguageCode;
    std::string FBiDiCode;
    std::vector<std::string> FMenuCodes; // the code of each menu item, indexed by its data()
    TLanguageCatalogue FCatalogue;
};

// The one instance, alive for the whole run.
extern TLanguages Languages;

// The executable's file name without its folder and its extension; translation files are
// named after it.
std::string ExeBaseName();
