// Texts from outside shown on a terminal or in a message: no control character gets through.
#include "base/TextCase.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapedControlCharacters, ShowsEveryC0AndC1ControlAndDELAsAnEscape)
{
    const struct {
        std::string Text, Escaped;
    } cases[] = {
        {"plain --option", "plain --option"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {"\x1b]0;title\a", "\\x1B]0;title\\x07"},
        {"tab\tline\r\nend", "tab\\x09line\\x0D\\x0Aend"},
        {std::string("nul\0after", 9), "nul\\x00after"},
        {"del\x7f", "del\\x7F"},
        {"\xc2\x9b"
         "31m",
         "\\u009B31m"}, // C1 CSI, as UTF-8
        {"\xc2\x85", "\\u0085"},
        {"\xc2\xa0 and \xc3\xbc stay", "\xc2\xa0 and \xc3\xbc stay"}, // no-break space, u umlaut
        {"\xc2", "\xc2"}, // a cut sequence
        {"back\\slash", "back\\\\slash"}, // so that an escape cannot be forged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Text));
        EXPECT_EQ(EscapedControlCharacters(c.Text), c.Escaped);
        EXPECT_FALSE(HasControlCharacter(EscapedControlCharacters(c.Text)));
    }
}

} // namespace
