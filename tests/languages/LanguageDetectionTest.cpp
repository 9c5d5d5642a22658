/*
 * Checks how a language is chosen from arguments, LANG and locale, how a code is cut into shorter
 * candidates, and which codes count as right to left. Each function gets its input as parameters,
 * so the real environment plays no part.
 */
#include "languages/LanguageDetection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DetectLanguage, TakesTheArgumentThenLANGThenTheLocale)
{
    using TArgs = std::vector<std::string>;
    // Sources lists the arguments, LANG, then the locale's language and country. Only the locale
    // fills Fallback: "PT" and "br" give "pt_BR" with "pt" behind it. Without a country, Language
    // stays empty yet the result is still true.
    const struct {
        const char* Name;
        TLanguageSources Sources;
        bool Found;
        const char* Language;
        const char* Fallback;
    } cases[] = {
        {"--lang pair", {{"--lang", "de"}, "fr_FR.UTF-8", "pt", "BR"}, true, "de", ""},
        {"--LANG pair, last wins",
         {{"--LANG", "de", "-x", "--lang", "he"}, "", "", ""},
         true,
         "he",
         ""},
        {"other spellings",
         {TArgs{"--Lang", "de", "--lang=fr", "-lang", "it"}, "", "", ""},
         false,
         "",
         ""},
        {"switch without a code", {{"x", "--lang"}, "", "pt", "BR"}, true, "pt_BR", "pt"},
        {"LANG as it is", {{}, "de_DE.UTF-8", "pt", "BR"}, true, "de_DE.UTF-8", ""},
        {"locale", {{}, "", "PT", "br"}, true, "pt_BR", "pt"},
        {"locale without a country", {{}, "", "he", ""}, true, "", "he"},
        {"nothing", {{}, "", "", ""}, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both outputs must be overwritten, even when nothing is found.
        std::string language = "stale";
        std::string fallback = "stale";
        EXPECT_EQ(DetectLanguage(c.Sources, language, fallback), c.Found);
        EXPECT_EQ(language, c.Language);
        EXPECT_EQ(fallback, c.Fallback);
    }
}

TEST(LanguageCodeCandidates, CutsTheCodesetAndModifierThenTheCountry)
{
    using TList = std::vector<std::string>;
    // The full code comes first and each cut adds a shorter one, so the most specific match can be
    // tried first.
    EXPECT_EQ(LanguageCodeCandidates("de_DE.UTF-8"), (TList{"de_DE.UTF-8", "de_DE", "de"}));
    EXPECT_EQ(LanguageCodeCandidates("sr_RS@latin"), (TList{"sr_RS@latin", "sr_RS", "sr"}));
    EXPECT_EQ(LanguageCodeCandidates("pt_BR"), (TList{"pt_BR", "pt"}));
    EXPECT_EQ(LanguageCodeCandidates("de"), (TList{"de"}));
    EXPECT_EQ(LanguageCodeCandidates("C.UTF-8"), (TList{"C.UTF-8", "C"}));
    EXPECT_EQ(LanguageCodeCandidates(""), TList{});
}

TEST(IsRightToLeftLanguage, CutsAtTheFirstDashElseUnderscore)
{
    // "he_IL.UTF-8" has its only dash in the codeset, so cutting there alone would not leave "he".
    // "arb" rules out a mere prefix match.
    const struct {
        const char* Code;
        bool RightToLeft;
    } cases[] = {
        {"ar", true},          {"ar_EG", true},  {"AR-eg", true},  {"he", true},
        {"he_IL.UTF-8", true}, {"ur", true},     {"ku_IQ", true},  {"az-Latn_AZ", true},
        {"de", false},         {"en_US", false}, {"arb", false},   {"a", false},
        {"", false},           {"xyz", false},   {"de_ar", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(IsRightToLeftLanguage(c.Code), c.RightToLeft);
    }
}
