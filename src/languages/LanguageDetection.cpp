/*
 * Works out which language is wanted and which codes to try for it. DetectLanguage takes the
 * command line first, then the language variable, then the locale; only the locale gives a
 * Fallback. The other functions work on the code text alone.
 */
#include "languages/LanguageDetection.h"

#include "base/TextCase.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

void AddCandidate(std::vector<std::string>& Candidates, std::string Code)
{
    if (!Code.empty() && std::find(Candidates.begin(), Candidates.end(), Code) == Candidates.end())
        Candidates.push_back(std::move(Code));
}

} // namespace

bool DetectLanguage(const TLanguageSources& Sources, std::string& Language, std::string& Fallback)
{
    Language.clear();
    Fallback.clear();
    // Writing i + 1 on the left avoids wrap-around for an empty list and ignores an option with no
    // value after it. The last non-overridden option wins.
    for (size_t i = 0; i + 1 < Sources.Arguments.size(); ++i) {
        if (Sources.Arguments[i] == "--LANG" || Sources.Arguments[i] == "--lang")
            Language = Sources.Arguments[i + 1];
    }
    if (Language.empty())
        Language = Sources.LangVariable;
    if (Language.empty()) {
        // A locale of "de" and "AT" gives Fallback "de" and Language "de_AT"; without a country
        // Language stays empty and the result is still true.
        Fallback = LowerCaseASCII(Sources.LocaleLanguage);
        if (!Fallback.empty() && !Sources.LocaleCountry.empty())
            Language = Fallback + "_" + UpperCaseASCII(Sources.LocaleCountry);
    }
    return !Language.empty() || !Fallback.empty();
}

// Goes from most to least specific: "pt_BR.UTF-8" gives itself, "pt_BR" and "pt", while plain "pt"
// gives one entry because repeats are dropped.
std::vector<std::string> LanguageCodeCandidates(const std::string& Code)
{
    std::vector<std::string> candidates;
    AddCandidate(candidates, Code);
    const std::string withoutCodeset = Code.substr(0, Code.find_first_of(".@"));
    AddCandidate(candidates, withoutCodeset);
    AddCandidate(candidates, withoutCodeset.substr(0, withoutCodeset.find_first_of("_-")));
    return candidates;
}

bool IsRightToLeftLanguage(const std::string& Code)
{
    static constexpr std::array<std::string_view, 14> rightToLeft = {
        "ar", "he", "yi", "dv", "ps", "az", "fa", "ks", "ku", "pa", "sd", "tk", "ug", "ur"};
    // Cut the codeset first: the "-" of he_IL.UTF-8 is not the one the rule means.
    std::string language = LowerCaseASCII(Code.substr(0, Code.find_first_of(".@")));
    size_t cut = language.find('-');
    if (cut == std::string::npos)
        cut = language.find('_');
    language = language.substr(0, cut);
    return std::find(rightToLeft.begin(), rightToLeft.end(), language) != rightToLeft.end();
}
