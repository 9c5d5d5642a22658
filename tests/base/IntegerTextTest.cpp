/*
 * Pins down which texts ParseIntegerText takes as a 32-bit integer, first by a table and then by
 * length. Leading blanks and one sign may stand before the number, and a prefix sets the base: $,
 * x or 0x for 16, % for 2, & for 8. The rest of the text must be digits of that base to the very
 * end. A refused text leaves the output alone.
 */
#include "base/IntegerText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TCase {
    std::string Text;
    std::optional<int32_t> Expected; // nullopt: refused
};

TEST(ParseIntegerText, AcceptsAndRefusesByTheRule)
{
    // Decimal texts must fit the signed range, so 2147483648 is refused. Prefixed ones may fill
    // all 32 bits and are taken as a bit pattern: $FFFFFFFF is -1, and a minus sign then makes it
    // 1. $100000000 needs a 33rd bit and is refused.
    const TCase cases[] = {
        {"0", 0},
        {"255", 255},
        {"+17", 17},
        {"-17", -17},
        {" \t 42", 42},
        {"$FF", 255},
        {"$ff", 255},
        {"xFF", 255},
        {"XfF", 255},
        {"0xFF", 255},
        {"0X1a", 26},
        {"%101", 5},
        {"&17", 15},
        {"-$10", -16},
        {"+0x10", 16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"-$FFFFFFFF", 1},
        {"%11111111111111111111111111111111", -1},
        {"007", 7},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"%102", std::nullopt},
        {"&8", std::nullopt},
        {"$G", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"$-1", std::nullopt},
        {"\n1", std::nullopt},
        {"1.0", std::nullopt},
        {"red", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("text \"" + c.Text + "\"");
        // No row expects this value, so a write on failure shows.
        int32_t value = 12345;
        const bool accepted = ParseIntegerText(c.Text, value);
        EXPECT_EQ(accepted, c.Expected.has_value());
        EXPECT_EQ(value, c.Expected.value_or(12345)) << "output must stay untouched on failure";
    }
}

TEST(ParseIntegerText, RefusesTextsOf256CharactersOrMore)
{
    int32_t value = 0;
    const std::string padded255 = std::string(254, ' ') + "7";
    ASSERT_EQ(padded255.size(), 255u);
    EXPECT_TRUE(ParseIntegerText(padded255, value));
    EXPECT_EQ(value, 7);
    // Blanks count towards the length: 255 of them and the digit make 256 characters, one more
    // than the text accepted above.
    EXPECT_FALSE(ParseIntegerText(std::string(255, ' ') + "7", value));
    // The value would be 0, so only the length can refuse it.
    EXPECT_FALSE(ParseIntegerText(std::string(300, '0'), value));
}

} // namespace
