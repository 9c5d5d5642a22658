#pragma once
// The choice of a language when the setting is automatic, and the text direction of a code.
#include <string>
#include <vector>

// What the language detection reads, gathered by the caller so that tests can supply their own.
struct TLanguageSources {
    std::vector<std::string> Arguments; // the command-line arguments after the program name
    std::string LangVariable; // the value of the environment variable LANG, or empty
    std::string LocaleLanguage; // the user's locale: ISO 639 language code ("pt"), or empty
    std::string LocaleCountry; // ISO 3166 country code ("BR"), or empty
};

// The last "--LANG" or "--lang" argument pair gives Language; else LANG as it is; else the
// locale: Fallback becomes its language and, with a country, Language becomes
// language "_" country (pt_BR with the fallback pt). True when either is not empty.
bool DetectLanguage(const TLanguageSources& Sources, std::string& Language, std::string& Fallback);

// The codes to try for a detected language, in order and without repeats: Code as it is, then
// without its codeset and modifier (de_DE.UTF-8@euro gives de_DE), then its language alone
// (de). POSIX locale names in LANG nearly always carry a codeset that no translation file is
// named after.
std::vector<std::string> LanguageCodeCandidates(const std::string& Code);

// True when the code, without a codeset or modifier (".UTF-8", "@euro"), lower-cased and cut at
// its first "-" or else its first "_", is one of
// the right-to-left languages ar, he, yi, dv, ps, az, fa, ks, ku, pa, sd, tk, ug, ur.
bool IsRightToLeftLanguage(const std::string& Code);
