/*
 * Checks that versions turn into text and back and that dates print as year, month and day, from
 * tables whose SCOPED_TRACE names the failing row.
 */
#include "util/VersionText.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this through the namespace of the type, so it has to stay outside the unnamed
// namespace below.
void PrintTo(const TProgramVersion& v, std::ostream* os)
{
    *os << v.Major << '.' << v.Minor << '.' << v.Release << '.' << v.Build;
}

namespace {

TEST(VersionText, FiveRules)
{
    const struct {
        TProgramVersion Version;
        const char* Expected;
    } cases[] = {
        {{2, 1, 0, 3}, "2.1.0.3 Beta"},
        {{2, 1, 0, 0}, "2.1"},
        {{2, 1, 4, 0}, "2.1.4"},
        {{2, 0, 0, 7}, "2.0.0.7 Beta"},
        {{0, 0, 0, 0}, "0.0"},
        {{65535, 65535, 65535, 65535}, "65535.65535.65535.65535 Beta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Version));
        EXPECT_EQ(VersionText(c.Version), c.Expected);
    }
}

TEST(ParseVersionText, AcceptsFourNumbersWithTrailingLineBreaks)
{
    const struct {
        const char* Text;
        TProgramVersion Expected;
    } cases[] = {
        {"2.1.0.3", {2, 1, 0, 3}},
        {"2.1.0.3\n", {2, 1, 0, 3}},
        {"2.1.0.3 \r\n", {2, 1, 0, 3}},
        {"65535.0.007.1", {65535, 0, 7, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TProgramVersion version;
        ASSERT_TRUE(ParseVersionText(c.Text, version));
        EXPECT_EQ(version, c.Expected);
    }
}

TEST(ParseVersionText, RejectsAnythingElseAndKeepsTheOutput)
{
    const char* const texts[] = {"",         "2.1.0",     "2.1.0.3.4", "2.1.0.65536",
                                 "2.1.0.-3", " 2.1.0.3",  "2.1..3",    "2.1.0.3x",
                                 "+2.1.0.3", "2.1.0.3 4", "2,1,0,3",   "2.1.0.$3"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The starting values occur in none of the texts, so a partial write would show:
        // "2.1.0.65536" goes wrong only at its fourth number.
        TProgramVersion version{9, 8, 7, 6};
        EXPECT_FALSE(ParseVersionText(text, version));
        EXPECT_EQ(version, (TProgramVersion{9, 8, 7, 6}));
    }
}

TEST(BuildDate, IsTheSeventeenthOfJuneTwoThousandFifteen)
{
    EXPECT_EQ(DateText(BuildDate()), "2015-06-17");
    // A year below 1000 is padded to four digits.
    EXPECT_EQ(DateText({987, 1, 2}), "0987-01-02");
}

} // namespace
