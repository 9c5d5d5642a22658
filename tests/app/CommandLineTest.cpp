// The command line: what each form of it asks for, and the words of a wrong one.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "colour/MyColorModel.h"

namespace {

// Every row is parsed on its own and compared in all four parts of the result, so a wrong command
// line is also held to leaving the format empty and the copy off. A new option needs rows for its
// good form, for a missing value and for the options it cannot stand beside.
TEST(ParseCommandLine, ReadsTheActionTheFormatAndTheCopy)
{
    using A = TCommandAction;
    const struct {
        const char* Name;
        // The arguments come without the program's name, so the first entry is already an option
        // or an operand.
        std::vector<std::string> Arguments;
        TCommandAction Action;
        // Empty where no format was asked for, and also beside an error: "--format rgb" without a
        // pick names a known format, yet the row expects none.
        std::optional<int> Format;
        // True only together with a pick; "--copy" alone expects false beside its error.
        bool Copy;
        // The exact words, empty in the rows that are no usage error. The option is named as it
        // was typed: "-p -f" gives "-f needs a format name", not the long form.
        const char* Error;
    } cases[] = {
        {"nothing", {}, A::caWindow, {}, false, ""},
        {"a language pair", {"--lang", "de"}, A::caWindow, {}, false, ""},
        {"the upper-case language pair", {"--LANG", "he", "--pick"}, A::caPick, {}, false, ""},
        {"a pick", {"--pick"}, A::caPick, {}, false, ""},
        {"a pick in a format", {"--pick", "--format", "rgb"}, A::caPick, cfRGBBracket, false, ""},
        {"the format after =",
         {"--format=cmyk", "--pick", "--copy"},
         A::caPick,
         cfCMYKComma,
         true,
         ""},
        {"help wins", {"--pick", "--bogus", "--help"}, A::caHelp, {}, false, ""},
        {"the short help", {"-h"}, A::caHelp, {}, false, ""},
        {"version", {"--format", "nothing", "--version"}, A::caVersion, {}, false, ""},
        {"an unknown option",
         {"--colour"},
         A::caUsageError,
         {},
         false,
         "unknown option '--colour'"},
        {"an unknown short option", {"-x"}, A::caUsageError, {}, false, "unknown option '-x'"},
        {"an operand", {"red"}, A::caUsageError, {}, false, "unexpected argument 'red'"},
        {"an unknown format",
         {"--pick", "--format", "rgbx"},
         A::caUsageError,
         {},
         false,
         "unknown format 'rgbx'"},
        {"a format name in another case",
         {"--pick", "--format", "HEX-0x"},
         A::caPick,
         cfHexZeroX,
         false,
         ""},
        {"the short options", {"-p", "-f", "Rgb", "-c"}, A::caPick, cfRGBBracket, true, ""},
        {"the short version", {"-V"}, A::caVersion, {}, false, ""},
        {"a short format without a name",
         {"-p", "-f"},
         A::caUsageError,
         {},
         false,
         "-f needs a format name"},
        {"the check", {"--check-picking"}, A::caCheckPicking, {}, false, ""},
        {"the check with a pick",
         {"--check-picking", "-p"},
         A::caUsageError,
         {},
         false,
         "--check-picking and --pick go one at a time"},
        {"a format without a name",
         {"--pick", "--format"},
         A::caUsageError,
         {},
         false,
         "--format needs a format name"},
        {"a format without a pick",
         {"--format", "rgb"},
         A::caUsageError,
         {},
         false,
         "--format needs --pick"},
        {"a copy without a pick", {"--copy"}, A::caUsageError, {}, false, "--copy needs --pick"},
        {"a language without a code",
         {"--pick", "--lang"},
         A::caUsageError,
         {},
         false,
         "--lang needs a language code"},
        // Qt's own options, which Qt takes when the application starts.
        {"Qt's options with values",
         {"-platform", "offscreen", "--pick", "-display", ":1", "--style", "fusion"},
         A::caPick,
         {},
         false,
         ""},
        {"Qt's flags and assigned options",
         {"-reverse", "-style=fusion", "--pick", "-qmljsdebugger=port:1", "-nograb"},
         A::caPick,
         {},
         false,
         ""},
        {"a Qt value that looks like an option", {"-title", "--bogus"}, A::caWindow, {}, false, ""},
        {"an option that only starts like Qt's",
         {"-platforms"},
         A::caUsageError,
         {},
         false,
         "unknown option '-platforms'"},
        {"a wrong option after Qt's",
         {"-platform", "nosuch", "--pick", "--bogus"},
         A::caUsageError,
         {},
         false,
         "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        // EXPECT lets the loop go on after a failure, so several rows can fail in one run and the
        // trace has to name each of them.
        SCOPED_TRACE(c.Name);
        const TCommandLine line = ParseCommandLine(c.Arguments);
        EXPECT_EQ(int(line.Action), int(c.Action));
        // Two optionals are compared, so an empty one equals only an empty one and is never taken
        // for a format whose number is 0.
        EXPECT_EQ(line.Format, c.Format);
        EXPECT_EQ(line.Copy, c.Copy);
        EXPECT_EQ(line.Error, c.Error);
    }
}

// Sends each name of FormatNames() through the parser and collects the formats in the order of
// that table. A new clipboard format has to be added to the expected list below as well.
TEST(ParseCommandLine, EveryClipboardFormatHasOneNameAndTheUsageListsIt)
{
    std::vector<int> formats;
    for (const TFormatName& name : FormatNames()) {
        SCOPED_TRACE(name.Name);
        const TCommandLine line = ParseCommandLine({"--pick", "--format", name.Name});
        // An ASSERT, as the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(line.Format.has_value());
        formats.push_back(*line.Format);
        EXPECT_NE(UsageText().find(name.Name), std::string::npos);
    }
    // Comparing the whole list at once catches a missing format, one named twice and a changed
    // order.
    EXPECT_EQ(formats,
              (std::vector<int>{cfHTML, cfHTMLHash, cfHexDollar, cfHexZeroX, cfRGBBracket,
                                cfRGBABracket, cfRGBComma, cfHSVComma, cfHLSComma, cfCMYKComma}));
}

} // namespace
