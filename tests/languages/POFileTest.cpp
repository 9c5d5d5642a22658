/*
 * Checks that TPOFile reads a translation file, finds texts in it and turns down files it cannot
 * use. Read returns a null pointer for a refused file and otherwise an object that Translate and
 * Count work on. An empty result from Translate means there is no usable translation, which lets a
 * caller keep the original text. Small files are built with POText, while fixtures and the shipped
 * translations stand for real ones.
 */
#include "POText.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"
#include "support/TestFolders.h"

#include "languages/POFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string FixtureFile(const std::string& Name)
{
    return FixturesFolder() + "/languages/" + Name;
}

// Only the first two entries are usable. The others are fuzzy, empty, plural or obsolete, and must
// be treated as if they were not there. The Date entry carries two identifiers, and both must lead
// to it.
const char* const Entries = "#: tformabout.label_version.caption\n"
                            "msgid \"Version:\"\n"
                            "msgstr \"Fassung:\"\n"
                            "\n"
                            "#: tformabout.label_date.caption tformmain.other.caption\n"
                            "msgid \"Date:\"\n"
                            "msgstr \"Datum:\"\n"
                            "\n"
                            "#, fuzzy\n"
                            "#: tformabout.label_author2.caption\n"
                            "msgid \"Author:\"\n"
                            "msgstr \"Autor:\"\n"
                            "\n"
                            "#: tformabout.label_email2.caption\n"
                            "msgid \"Email:\"\n"
                            "msgstr \"\"\n"
                            "\n"
                            "msgid \"File\"\n"
                            "msgid_plural \"Files\"\n"
                            "msgstr[0] \"Datei\"\n"
                            "msgstr[1] \"Dateien\"\n"
                            "\n"
                            "#~ msgid \"Old\"\n"
                            "#~ msgstr \"Alt\"\n";

} // namespace

TEST(POFile, LooksUpByIdentifierIgnoringCaseThenByOriginal)
{
    TTempFolder folder;
    const auto file = TPOFile::Read(folder.Write("t.po", POText("", Entries)));
    ASSERT_NE(file, nullptr);
    // Entries are counted, not identifiers: Date has two references but counts once.
    EXPECT_EQ(file->Count(), 2u);

    // A known identifier wins even if the original has changed since. An unknown one falls back to
    // the original text, where case matters: "Date:" is found and "date:" is not. The last case
    // guards the header, whose msgid is empty too and whose text must not be returned as a
    // translation.
    const struct {
        const char* Identifier;
        const char* Original;
        const char* Translation;
    } cases[] = {
        {"TFORMABOUT.LABEL_VERSION.CAPTION", "changed original", "Fassung:"},
        {"tformabout.label_version.caption", "", "Fassung:"},
        {"TFORMMAIN.OTHER.CAPTION", "", "Datum:"},
        {"TFORMX.LABEL.CAPTION", "Date:", "Datum:"},
        {"TFORMX.LABEL.CAPTION", "date:", ""},
        {"TFORMABOUT.LABEL_AUTHOR2.CAPTION", "Author:", ""},
        {"TFORMABOUT.LABEL_EMAIL2.CAPTION", "Email:", ""},
        {"", "File", ""},
        {"", "Old", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Identifier) + " / " + c.Original);
        EXPECT_EQ(file->Translate(c.Identifier, c.Original), c.Translation);
    }
}

TEST(POFile, RefusesUnreadableAndBrokenFiles)
{
    TTempFolder folder;
    // One fault is enough to refuse the whole file, including any good entries. The byte ff never
    // occurs in UTF-8, so it contradicts the charset that POText declares.
    const struct {
        const char* Name;
        std::string Content;
    } cases[] = {
        {"unterminated string", POText("", "msgid \"Date:\nmsgstr \"Datum:\"\n")},
        {"msgstr without msgid", POText("", "msgstr \"Datum:\"\n")},
        {"stray text", POText("", "this is not a PO file\n")},
        {"duplicate entry", POText("", "msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n")},
        {"invalid UTF-8 in a UTF-8 file", POText("", "msgid \"a\"\nmsgstr \"b\xff\"\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TPOFile::Read(folder.Write("broken.po", c.Content)), nullptr);
    }
    EXPECT_EQ(TPOFile::Read(folder.Path() + "/missing.po"), nullptr);
    for (const TSpecialFile& special : SpecialFiles) {
        SCOPED_TRACE(special.Name);
        const std::string path = folder.Path() + "/special.po";
        // The same path is used for the different special files, so the previous one has to be
        // removed before the next can be made.
        std::filesystem::remove_all(path);
        special.Make(path);
        EXPECT_EQ(TPOFile::Read(path), nullptr);
    }
    // The reader must still work after a fatal error jumped out of the library.
    EXPECT_NE(TPOFile::Read(folder.Write("t.po", POText("", Entries))), nullptr);
}

// A file in another charset is read as it is; entries that are not UTF-8 would show garbage.
TEST(POFile, DropsEntriesThatAreNotUTF8)
{
    const auto file = TPOFile::Read(FixtureFile("latin1-entries.po"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Translate("", "Good"), "Gut");
    // The empty result shows that the entry was dropped by itself. The rest of the file stays
    // usable, unlike a file that claims UTF-8 and breaks it.
    EXPECT_EQ(file->Translate("tformx.bad.caption", "Bad"), "");
}

TEST(POFile, ReadsTheLibraryTranslationsUsersHave)
{
    const std::string folder = ShippedLanguagesFolder() + "/";
    for (const char* name : {"Tavrin.de.po", "Tavrin.he.po", "LCLStrConsts/lclstrconsts.de.po",
                             "LCLStrConsts/lclstrconsts.he.po"}) {
        SCOPED_TRACE(name);
        const auto file = TPOFile::Read(folder + name);
        ASSERT_NE(file, nullptr);
        // The limit is deliberately loose: it shows that the file was really read without tying
        // the test to the number of texts.
        EXPECT_GT(file->Count(), 10u);
    }
    const auto hebrew = TPOFile::Read(FixtureFile("lclstrconsts/lclstrconsts.he.po"));
    ASSERT_NE(hebrew, nullptr);
    // The identifier is given in capitals, as lookups ignore its case in real library files too.
    EXPECT_EQ(hebrew->Translate("LCLSTRCONSTS.RSMTWARNING", "Warning"), "אזהרה");
    // Fuzzy there, with conversions of its own.
    EXPECT_EQ(hebrew->Translate("lclstrconsts.hhshelpbrowsernotexecutable",
                                "Browser \"%s\" not executable."),
              "");
}
