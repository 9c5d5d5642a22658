/*
 * Checks the way from a translation file's name and PO header to a sorted list of languages. The
 * first tests call the name helpers and the header readers directly; most of the later ones write
 * files into a temporary folder, pass it to LoadLanguages and compare the codes, captions or
 * fields found in Items(). That order depends on the header values, so changing a name in a test
 * file can also move the index at which its entry is expected.
 */
#include "POText.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

#include "languages/LanguageCatalogue.h"
#include "languages/LanguagePaths.h"
#include "languages/POHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The values go between the quotes unescaped, so a quote or backslash in an argument becomes PO
// syntax. An empty argument still writes its key, which gives a field that is present but empty.
std::string Header(const std::string& Name, const std::string& Native, const std::string& Country,
                   const std::string& CountryName)
{
    return POText("\"X-Language-Name: " + Name + "\\n\"\n\"X-Language-Name-Native: " + Native +
                  "\\n\"\n\"X-Country: " + Country + "\\n\"\n\"X-Country-Name: " + CountryName +
                  "\\n\"\n");
}

// Keeps the order of Items(), so one comparison checks both which files were listed and how they
// were sorted.
std::vector<std::string> Codes(const TLanguageCatalogue& Catalogue)
{
    std::vector<std::string> codes;
    for (const TLanguageInfo& info : Catalogue.Items())
        codes.push_back(info.Code);
    return codes;
}

} // namespace

TEST(CodeFromFileName, TakesTheSecondExtensionOfPoFiles)
{
    // Only the part between the last two dots of the file name counts: "Tavrin.de_DE.UTF-8.po"
    // gives "UTF-8", not "de_DE", and the dot in the folder "x.y" gives nothing. The ".po" ending
    // matches in any letter case, but the code keeps its own, so "TAVRIN.DE.PO" gives "DE".
    const struct {
        const char* FileName;
        const char* Code;
    } cases[] = {
        {"/x/Tavrin.pt_BR.po", "pt_BR"},
        {"/x/Tavrin.de.po", "de"},
        {"/x/.de.po", "de"},
        {"/x/Tavrin.po", ""},
        {"/x/TAVRIN.DE.PO", "DE"},
        {"/x/notes.txt", ""},
        {"/x/a.de.po.txt", ""},
        {"/x.y/Tavrin.po", ""},
        {"/x/Tavrin..po", ""},
        {"C:Tavrin.po", ""},
        {"/x/Tavrin.de.Po", "de"},
        {"Tavrin.de_DE.UTF-8.po", "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FileName);
        EXPECT_EQ(CodeFromFileName(c.FileName), c.Code);
    }
}

TEST(FlagFileName, LowerCasesTheCountryAndAddsADelimiterOnlyWhenMissing)
{
    EXPECT_EQ(FlagFileName("/p/Languages/Flags", "BR"), "/p/Languages/Flags/br.png");
    EXPECT_EQ(FlagFileName("/p/Languages/Flags/", "De"), "/p/Languages/Flags/de.png");
    // Unlike the country in a flag name, the code keeps its letter case here: "pt_BR" must not
    // become "pt_br", which is another file where names are case-sensitive.
    EXPECT_EQ(TranslationFileName("/p/Languages", "Tavrin", "pt_BR", ".po"),
              "/p/Languages/Tavrin.pt_BR.po");
}

TEST(ReadPOHeader, FollowsTheThreeStatesLineByLine)
{
    TTempFolder folder;
    // Lines starts with the text on the msgstr line itself, hence the leading "" in most cases. In
    // the trailing blank case the last character of the line is dropped whatever it is: the blank
    // goes and the closing quote stays in the text. In the CR case a lone CR ends a line, so the
    // CR LF after it forms an empty line that ends the header before "X: y".
    const struct {
        const char* Name;
        std::string Content;
        bool Found;
        std::vector<std::string> Lines;
    } cases[] = {
        {"plain",
         "msgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\"X-Country: DE\\n\"\n\nmsgid \"a\"\n",
         true,
         {"", "Language: de\r\n", "X-Country: DE\r\n"}},
        {"msgstr carries text",
         "msgid \"\"\nmsgstr \"X-Country: AT\\n\"\n\"Language: de\\n\"\n",
         true,
         {"X-Country: AT\r\n", "Language: de\r\n"}},
        {"continuation with a trailing blank",
         "msgid \"\"\nmsgstr \"\"\n\"X-Country-Name: Austria\\n\" \n",
         true,
         {"", "X-Country-Name: Austria\r\n\""}},
        {"capitalised msgstr", "msgid \"\"\nMSGSTR \"\"\n\"Language: de\\n\"\n", false, {}},
        {"indented msgid", "  msgid \"\"\nmsgstr \"\"\n", false, {}},
        {"no header", "msgid \"a\"\nmsgstr \"b\"\n", false, {}},
        {"escapes",
         "msgid \"\"\nmsgstr \"\"\n\"A: \\\"q\\\" \\\\ \\t \\x\\n\"\n",
         true,
         {"", "A: \"q\" \\ \t x\r\n"}},
        {"CR line ends",
         "msgid \"\"\rmsgstr \"\"\r\"Language: de\\n\"\r\r\n\"X: y\"",
         true,
         {"", "Language: de\r\n"}},
        {"ends inside the text", "msgid \"\"\nmsgstr \"\"\n\"", true, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = folder.Write("t.po", c.Content);
        // The old element shows that the reader replaces the contents of the vector, and empties
        // it when no header is found.
        std::vector<std::string> lines{"stale"};
        EXPECT_EQ(ReadPOHeader(file, lines), c.Found);
        EXPECT_EQ(lines, c.Lines);
    }
    std::vector<std::string> lines{"stale"};
    EXPECT_FALSE(ReadPOHeader(folder.Path() + "/missing.po", lines));
    EXPECT_TRUE(lines.empty());
    // The loop variable has to be a reference: its address minus the start of the array gives the
    // index used in the file name, and a copy would have an unrelated address.
    for (const TSpecialFile& special : SpecialFiles) {
        SCOPED_TRACE(special.Name);
        const std::string path =
            folder.Path() + "/special" + std::to_string(&special - SpecialFiles) + ".po";
        special.Make(path);
        lines = {"stale"};
        EXPECT_FALSE(ReadPOHeader(path, lines));
        EXPECT_TRUE(lines.empty());
    }
}

TEST(ReadLanguageInfo, ReadsTheSixKeysIgnoringCaseAndTrimsValues)
{
    TTempFolder folder;
    // Covers a value with two blanks before it and one with none, keys in three letter cases, and
    // a key given twice, where the later "B, C" replaces "A". The unknown key must not disturb its
    // neighbours.
    const std::string file = folder.Write(
        "Tavrin.pt_BR.po",
        POText("\"x-language-name:  Portuguese \\n\"\n\"X-LANGUAGE-NAME-NATIVE:Português\\n\"\n"
               "\"X-Country: BR\\n\"\n\"X-Country-Name: Brazil\\n\"\n\"Language: pt_BR\\n\"\n"
               "\"X-Translators: A\\n\"\n\"X-Translators: B, C\\n\"\n"
               "\"X-Unknown: q\\n\"\n"));
    TLanguageInfo info;
    ASSERT_TRUE(ReadLanguageInfo(file, info));
    EXPECT_EQ(info.FileName, file);
    EXPECT_EQ(info.Code, "pt_BR");
    EXPECT_EQ(info.Header.LanguageName, "Portuguese");
    EXPECT_EQ(info.Header.LanguageNameNative, "Português");
    EXPECT_EQ(info.Header.Country, "BR");
    EXPECT_EQ(info.Header.CountryName, "Brazil");
    EXPECT_EQ(info.Header.Language, "pt_BR");
    EXPECT_EQ(info.Header.Translators, "B, C");
    EXPECT_EQ(LanguageCaption(info), "Portuguese - Português");
}

TEST(ReadLanguageInfo, KeepsSeveralFieldsOfOneQuotedLineInTheFirstKey)
{
    TTempFolder folder;
    // The \n between the two fields is an escape inside one quoted string, so the reader yields a
    // single line. The key at its start takes all the rest, including the inner CR LF; only the CR
    // LF at the end is trimmed, and X-Country is never seen as a key.
    const std::string file =
        folder.Write("Tavrin.de.po", POText("\"X-Language-Name: German\\nX-Country: DE\\n\"\n"));
    TLanguageInfo info;
    ASSERT_TRUE(ReadLanguageInfo(file, info));
    EXPECT_EQ(info.Header.LanguageName, "German\r\nX-Country: DE");
    EXPECT_EQ(info.Header.Country, "");
}

TEST(LoadLanguages, ListsOnlyPoFilesWithACodeDirectlyInTheFolder)
{
    TTempFolder folder;
    folder.Write("Tavrin.de.po", Header("German", "Deutsch", "DE", "Germany"));
    folder.Write("Tavrin.po", Header("English", "", "GB", ""));
    folder.Write("notes.txt", Header("Notes", "", "", ""));
    folder.Write("LCLStrConsts/lclstrconsts.de.po", Header("Library", "", "", ""));
    // A folder with a fitting name: the name alone must not be enough to list an entry.
    folder.MakeFolder("Folder.fr.po");

    TLanguageCatalogue catalogue;
    catalogue.LoadLanguages(folder.Path(), folder.Path() + "/Flags");
    ASSERT_EQ(catalogue.Items().size(), 1u);
    const TLanguageInfo& info = catalogue.Items()[0];
    EXPECT_EQ(info.Code, "de");
    EXPECT_EQ(info.FileName, folder.Path() + "/Tavrin.de.po");
    EXPECT_EQ(info.FlagFile, folder.Path() + "/Flags/de.png");

    // Loading again into the same catalogue must drop the earlier "de" entry even though the new
    // folder does not exist.
    catalogue.LoadLanguages(folder.Path() + "/missing", folder.Path());
    EXPECT_TRUE(catalogue.Items().empty());
}

TEST(LoadLanguages, AcceptsUpperCaseNamesAndSkipsFilesWithoutAHeader)
{
    TTempFolder folder;
    folder.Write("TAVRIN.DE.PO", Header("German", "", "", ""));
    folder.Write("Tavrin.xx.po", "msgid \"\"\nMSGSTR \"\"\n\"X-Language-Name: Broken\\n\"\n");
    folder.Write("Tavrin.yy.po", "no header at all\n");
    // This header is valid but has none of the language keys, so the file is listed with its code
    // as caption and no flag. "xx" is left out because its capitalised MSGSTR does not count as a
    // header. "zz" precedes "DE" because an empty language name sorts first.
    folder.Write("Tavrin.zz.po", POText("\"Project-Id-Version: 1\\n\"\n"));

    TLanguageCatalogue catalogue;
    catalogue.LoadLanguages(folder.Path(), folder.Path() + "/Flags");
    EXPECT_EQ(Codes(catalogue), (std::vector<std::string>{"zz", "DE"}));
    EXPECT_EQ(LanguageCaption(catalogue.Items()[0]), "[zz]");
    EXPECT_EQ(catalogue.Items()[0].FlagFile, "");
}

// A code is stored as a line of Settings.ini: one that cannot be (a file named
// "Tavrin.x\r\nPickerSpotSize=9\r\n[Junk].po") is never offered. Nor is a translation that is
// no regular file.
TEST(LoadLanguages, SkipsCodesThatCannotBeStoredOnOneLineAndSpecialFiles)
{
    TTempFolder folder;
    folder.Write("Tavrin.de.po", Header("German", "", "", ""));
    for (const char* name : {"Tavrin.x\r\nPickerSpotSize=9\r\n[Junk].po", "Tavrin.x\ny.po",
                             "Tavrin.x\ty.po", "Tavrin.\x1b[0m.po", "Tavrin.x\x7f.po"})
        folder.Write(name, Header("Hostile", "", "", ""));
    // The index serves as the code, so these names would be accepted for a regular file, and only
    // the kind of file can keep them out.
    for (const TSpecialFile& special : SpecialFiles)
        special.Make(folder.Path() + "/Tavrin." + std::to_string(&special - SpecialFiles) + ".po");

    TLanguageCatalogue catalogue;
    catalogue.LoadLanguages(folder.Path(), folder.Path());
    EXPECT_EQ(Codes(catalogue), (std::vector<std::string>{"de"}));
}

TEST(LanguageCaption, ShowsAtMost200CharactersAndTheHeaderKeepsItsText)
{
    const std::string ellipsis = "\u2026";
    const std::string huge(4 << 20, 'x');
    std::string accents;
    for (int i = 0; i < 300; ++i)
        accents += "\u00e9";
    // The limit counts characters, not bytes, and the ellipsis is one of them: 201 letters become
    // 199 plus the ellipsis. "German - " takes 9, which leaves 190 for the native name. With
    // two-byte letters the cut falls at byte 398. In the last case the opening bracket takes one
    // place and the closing one is cut off.
    const struct {
        const char* Name;
        std::string LanguageName, Native, Caption;
    } cases[] = {
        {"short", "German", "Deutsch", "German - Deutsch"},
        {"200 exactly", std::string(200, 'x'), "", std::string(200, 'x')},
        {"201", std::string(201, 'x'), "", std::string(199, 'x') + ellipsis},
        {"millions", huge, "", std::string(199, 'x') + ellipsis},
        {"long native name", "German", huge, "German - " + std::string(190, 'x') + ellipsis},
        {"two-byte characters", accents, "", accents.substr(0, 2 * 199) + ellipsis},
        {"no name, long code", "", "", "[" + std::string(198, 'c') + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLanguageInfo info;
        // Set in every case, but it shows only in the last one, where both names are empty.
        info.Code = std::string(300, 'c');
        info.Header.LanguageName = c.LanguageName;
        info.Header.LanguageNameNative = c.Native;
        EXPECT_EQ(LanguageCaption(info), c.Caption);
        EXPECT_EQ(info.Header.LanguageName, c.LanguageName);
    }
}

TEST(LoadLanguages, SortsByLanguageThenCountryThenCodeWithEmptyNamesFirst)
{
    TTempFolder folder;
    folder.Write("Tavrin.de.po", Header("German", "Deutsch", "DE", "Germany"));
    folder.Write("Tavrin.de_AT.po", Header("german", "Deutsch", "AT", "Austria"));
    folder.Write("Tavrin.nn.po", Header("", "Native only", "", ""));
    folder.Write("Tavrin.el.po", Header("Ελληνικά", "", "GR", ""));
    folder.Write("Tavrin.el_CY.po", Header("ΕΛΛΗΝΙΚΆ", "", "CY", "Cyprus"));
    folder.Write("Tavrin.fr.po", Header("French", "", "", ""));
    folder.Write("Tavrin.fr_x.po", Header("French", "", "", ""));
    folder.Write("Tavrin.frr.po", Header("Frenchy", "", "", ""));

    TLanguageCatalogue catalogue;
    catalogue.LoadLanguages(folder.Path(), folder.Path());
    // Names compare without regard to case, also in Greek, so "german" and "German" tie and
    // Austria precedes Germany. The country's name decides, not its code: "el" has GR but no
    // country name, so it comes before "el_CY" with Cyprus. "nn" is first because its native name
    // does not count. Equal names and countries leave "fr" and "fr_x" to the code.
    EXPECT_EQ(Codes(catalogue),
              (std::vector<std::string>{"nn", "fr", "fr_x", "frr", "de_AT", "de", "el", "el_CY"}));
    EXPECT_EQ(LanguageCaption(catalogue.Items()[0]), "[nn]");
}

TEST(FindLanguage, GivesTheFirstSortedEntryAndNeverTheFixedCodes)
{
    TTempFolder folder;
    folder.Write("Tavrin.de.po", Header("German", "Deutsch", "DE", "Germany"));
    folder.Write("Other.de.po", Header("German", "Deutsch", "DE", "Germany"));
    folder.Write("Tavrin.automatic.po", Header("Automatic", "", "", ""));
    folder.Write("Tavrin.Default.po", Header("Default", "", "", ""));

    TLanguageCatalogue catalogue;
    catalogue.LoadLanguages(folder.Path(), folder.Path());
    // The files named after the fixed codes are listed too; it is only FindLanguage that refuses
    // those codes.
    ASSERT_EQ(catalogue.Items().size(), 4u);

    TLanguageInfo info;
    ASSERT_TRUE(catalogue.FindLanguage("DE", info));
    // Both German files tie on language, country and code, and the lookup has to return the one
    // that stands first in Items(). Automatic and Default take indexes 0 and 1, so the pair sits
    // at 2 and 3.
    EXPECT_EQ(info.FileName, folder.Path() + "/Other.de.po");
    EXPECT_EQ(catalogue.Items()[2].FileName, info.FileName);
    EXPECT_EQ(catalogue.Items()[3].FileName, folder.Path() + "/Tavrin.de.po");

    for (const char* code : {"automatic", "AUTOMATIC", "Default", "xx"}) {
        SCOPED_TRACE(code);
        // A failed lookup must leave the caller's record as it was.
        TLanguageInfo untouched;
        untouched.Code = "kept";
        EXPECT_FALSE(catalogue.FindLanguage(code, untouched));
        EXPECT_EQ(untouched.Code, "kept");
    }
}

TEST(LoadLanguages, SurvivesHostileHeaders)
{
    TTempFolder folder;
    const std::string huge(4 << 20, 'x');
    folder.Write("Tavrin.big.po",
                 POText("\"X-Language-Name: Big" + huge + "\\n\"\n\"X-Country: BG\\n\"\n"));
    folder.Write("Tavrin.bad.po", POText("\"X-Language-Name: \xff\xfe\xc3\\n\"\n"));
    // Three lines end in a backslash where the closing quote belongs, the last one at the very end
    // of the text, so unescaping is tried at its limits.
    folder.Write("Tavrin.quote.po", "msgid \"\"\nmsgstr \"\\\n\"\\\\\\\n\"X-Language-Name: Q\\");
    folder.Write("Tavrin.long.po", POText(std::string(1 << 20, '"') + "\n"));

    TLanguageCatalogue catalogue;
    catalogue.LoadLanguages(folder.Path(), folder.Path());
    ASSERT_EQ(catalogue.Items().size(), 4u);
    TLanguageInfo info;
    ASSERT_TRUE(catalogue.FindLanguage("big", info));
    // The 3 is for "Big": the stored name keeps its full 4 MiB, since only captions are shortened.
    EXPECT_EQ(info.Header.LanguageName.size(), huge.size() + 3);
    EXPECT_EQ(info.Header.Country, "BG");
    ASSERT_TRUE(catalogue.FindLanguage("bad", info));
    // Bytes that are not valid UTF-8 are kept unchanged in the header.
    EXPECT_EQ(info.Header.LanguageName, "\xff\xfe\xc3");
}
