/*
 * Checks how translations from a PO file reach the resource strings, and that a translated format
 * takes the same arguments as its original. TranslateResourceStrings goes through the registered
 * strings, optionally for one unit, and installs texts whose conversions agree according to
 * SameConversions, which compares what PrintfConversions lists. The strings are global, so the
 * fixture clears them after a test.
 */
#include "POText.h"
#include "support/TempFolder.h"
#include "support/TestFolders.h"

#include "languages/FormatConversions.h"
#include "languages/POFile.h"
#include "languages/ResourceString.h"
#include "languages/ResourceStringTranslation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Its arguments are two strings and an integer in that order, which the refused translations below
// violate in number, kind or order.
const TResourceString msg_open_error("MyFunctions", "msg_open_error",
                                     "Could not open the following file:\r\r%s\r\rError: %s (%d).");
const TResourceString msg_plain("MyFunctions", "msg_plain", "Plain text");
// The names are in mixed case, while the library files write their identifiers in lower case, so
// these strings also test the lookup regardless of case.
const TResourceString rsmbok("LCLStrConsts", "rsMbOK", "&OK");
const TResourceString rsmbcancel("LCLStrConsts", "rsMbCancel", "Cancel");
const TResourceString rsmtwarning("LCLStrConsts", "rsMtWarning", "Warning");
const TResourceString rsmbno("LCLStrConsts", "rsMbNo", "&No");
const TResourceString
    rspressok("LCLStrConsts", "rsPressOkToIgnoreAndRiskDataCorruptionPressAbortToK",
              "%s%sPress OK to ignore and risk data corruption.%sPress Abort to kill the program.");

// Clears the translations of all registered strings after a test by walking the list from First to
// Next. An empty translation stands for none, so Text gives the original again.
class ResourceStringTranslation : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const TResourceString* item = TResourceString::First(); item != nullptr;
             item = item->Next())
            item->SetTranslation(std::string());
    }

    // The msgid "x" matches none of the originals, so the entry can be found only by its
    // identifier. Translation is pasted between quotes as it is, so control characters must be
    // written as PO escapes. The result is null if the file is refused, and callers check that.
    static std::unique_ptr<TPOFile> Entry(const TTempFolder& Folder, const std::string& Identifier,
                                          const std::string& Translation)
    {
        return TPOFile::Read(Folder.Write(
            "t.po",
            POText("", "#: " + Identifier + "\nmsgid \"x\"\nmsgstr \"" + Translation + "\"\n")));
    }
};

} // namespace

TEST(PrintfConversions, ListsTheArgumentsAFormatterWouldTake)
{
    using TList = std::vector<std::string>;
    // Flags, width and precision are left out, but length modifiers stay because they change the
    // argument's type. An asterisk takes an int of its own, so "%*.*s" needs three arguments. "%%"
    // takes none. Positional arguments become "$" and incomplete or unknown conversions "?".
    const struct {
        const char* Text;
        TList Conversions;
    } cases[] = {
        {"plain", {}},
        {"100%% sure", {}},
        {"%s and %d", {"s", "d"}},
        {"%-08.3lf|%lld|%hhx|%zu", {"lf", "lld", "hhx", "zu"}},
        {"%*.*s", {"int", "int", "s"}},
        {"%1$s", {"$"}},
        {"trailing %", {"?"}},
        {"%y", {"?"}},
        {"%n", {"n"}},
        {"% d", {"d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(PrintfConversions(c.Text), c.Conversions);
    }
}

TEST(SameConversions, AcceptsOnlyTheSameKindsInTheSameOrder)
{
    // The caller passes arguments that fit the original, so a translation with another order or
    // type would read them wrongly. "Schlicht 100%" fails because its lone percent sign is listed
    // as "?", while "100%%" lists nothing. "%n" is refused even when both texts have it, since it
    // writes to memory.
    const struct {
        const char* Original;
        const char* Translation;
        bool Same;
    } cases[] = {
        {"Error: %s (%d).", "Fehler: %s (%d).", true},
        {"Error: %s (%d).", "Fehler (%d): %s.", false},
        {"Error: %s (%d).", "Fehler: %s%s%s%s", false},
        {"Error: %s (%d).", "Fehler: %s (%n)", false},
        {"Error: %s", "Fehler: %ls", false},
        {"Error: %s", "Fehler: %1$s", false},
        {"Plain", "Schlicht 100%", false},
        {"Plain", "Schlicht 100%%", true},
        {"%n", "%n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Original) + " / " + c.Translation);
        EXPECT_EQ(SameConversions(c.Original, c.Translation), c.Same);
    }
}

TEST_F(ResourceStringTranslation, RefusesTranslationsWithOtherConversions)
{
    TTempFolder folder;
    // The accepted translation comes last, so the refused ones meet a string that has not been
    // translated yet.
    const struct {
        const char* Translation;
        const char* Expected;
    } cases[] = {
        {"Fehler: %s%s%s%s", msg_open_error.Original()},
        {"Fehler: %s %n %d", msg_open_error.Original()},
        {"Fehler %d: %s", msg_open_error.Original()},
        {"Datei:\\r\\r%s\\r\\rFehler: %s (%d).", "Datei:\r\r%s\r\rFehler: %s (%d)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Translation);
        const auto file = Entry(folder, "myfunctions.msg_open_error", c.Translation);
        ASSERT_NE(file, nullptr);
        // An empty unit name selects the strings of all units.
        TranslateResourceStrings(*file, std::string());
        EXPECT_EQ(msg_open_error.Text(), c.Expected);
    }
}

TEST_F(ResourceStringTranslation, TranslatesOneUnitOrAllAndKeepsUntranslatedTexts)
{
    TTempFolder folder;
    const auto file = TPOFile::Read(folder.Write(
        "t.po",
        POText("",
               "#: myfunctions.msg_plain\nmsgid \"Plain text\"\nmsgstr \"Schlicht\"\n\n"
               "msgid \"Cancel\"\nmsgstr \"Abbrechen\"\n")));
    ASSERT_NE(file, nullptr);

    // The Cancel entry has no identifier and is found by its original text. The unit limits the
    // work to the library strings, so msg_plain stays as it was although the file has an entry for
    // it.
    EXPECT_EQ(TranslateResourceStrings(*file, "lclstrconsts"), 1);
    EXPECT_EQ(rsmbcancel.Text(), "Abbrechen");
    EXPECT_EQ(msg_plain.Text(), "Plain text");

    rsmbok.SetTranslation("&Gut");
    // The count is 2 because Cancel is set again and counted again, together with msg_plain. No
    // entry exists for rsmbok, and its earlier text must survive instead of being cleared.
    EXPECT_EQ(TranslateResourceStrings(*file, std::string()), 2);
    EXPECT_EQ(msg_plain.Text(), "Schlicht");
    EXPECT_EQ(rsmbok.Text(), "&Gut");
}

TEST_F(ResourceStringTranslation, TranslatesPlatformTextsFromTheLibraryFilesUsersHave)
{
    const std::string fixtures = FixturesFolder() + "/languages/lclstrconsts/";
    // The texts are taken exactly as they stand in the files, including the trailing space of the
    // Hebrew "No".
    const struct {
        const char* Language;
        const char* Ok;
        const char* Cancel;
        const char* Warning;
        const char* No;
    } cases[] = {
        {"de", "&Ok", "Abbrechen", "Warnung", "&Nein"},
        {"he", "&OK", "ביטול", "אזהרה", "לא "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        const auto file = TPOFile::Read(fixtures + "lclstrconsts." + c.Language + ".po");
        ASSERT_NE(file, nullptr);
        // Nothing is cleared between the two languages, so the Hebrew run also shows that a new
        // translation replaces the German one.
        TranslateResourceStrings(*file, "LCLStrConsts");
        EXPECT_EQ(rsmbok.Text(), c.Ok);
        EXPECT_EQ(rsmbcancel.Text(), c.Cancel);
        EXPECT_EQ(rsmtwarning.Text(), c.Warning);
        EXPECT_EQ(rsmbno.Text(), c.No);
        // Untranslated (empty msgstr) in both files.
        EXPECT_EQ(rspressok.Text(), rspressok.Original());
    }
}
