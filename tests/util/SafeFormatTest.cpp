/*
 * Tests how a pattern's conversions are filled from a list of texts and numbers. A pattern that
 * does not fit its arguments still gives a text, never an error.
 */
#include "util/SafeFormat.h"

#include <gtest/gtest.h>

namespace {

struct TFormatCase {
    const char* Name;
    std::string Pattern;
    std::string Expected;
};

TEST(SafeFormat, ShellErrorMessage)
{
    EXPECT_EQ(SafeFormat("Could not open the following file:\r\r%s\r\rError: %s (%d).",
                         {"History.txt", "No such file or directory", 2}),
              "Could not open the following file:\r\rHistory.txt\r\rError: No such file or "
              "directory (2).");
}

// Arguments are taken in order whatever the conversion's letter, so "%d %d %s" gives "A B 42".
// Conversions left without an argument stay as written, and spare arguments are dropped.
TEST(SafeFormat, PatternsWithTwoTextsAndANumber)
{
    // Patterns as a broken or hostile translation might give them, all with the same three
    // arguments: "A", "B" and 42.
    const TFormatCase cases[] = {
        {"in order", "%s-%s-%d", "A-B-42"},
        {"percent escape", "100%% %s", "100% A"},
        {"escaped conversion", "%%s %%d", "%s %d"},
        {"trailing percent", "%s 100%", "A 100%"},
        {"lone percent", "%", "%"},
        {"unknown conversions stay", "%x %n %p %5s %-d", "%x %n %p %5s %-d"},
        {"more conversions than arguments", "%s %s %d %s %d", "A B 42 %s %d"},
        {"fewer conversions than arguments", "%s", "A"},
        {"number for text", "%d %d %s", "A B 42"},
        {"no conversions", "plain", "plain"},
        {"empty", "", ""},
    };
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SafeFormat(c.Pattern, {"A", "B", 42}), c.Expected) << "pattern " << c.Pattern;
    }
}

TEST(SafeFormat, ArgumentsAreNotScannedAgain)
{
    // The conversions inside the first two arguments come out as they are and use up no argument,
    // so the number still lands after the bar.
    EXPECT_EQ(SafeFormat("%s%s|%d", {"%s%d%%", "%n", -2147483647LL - 1}), "%s%d%%%n|-2147483648");
}

TEST(SafeFormat, UTF8TextsPassUnchanged)
{
    // The bytes of a multi-byte UTF-8 character are all above 127 and cannot be mistaken for "%".
    EXPECT_EQ(SafeFormat("„%s“ — %d", {"Größe ✓", 7}), "„Größe ✓“ — 7");
}

} // namespace
