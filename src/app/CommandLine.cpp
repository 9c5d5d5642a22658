/*
 * Reads the arguments from left to right into one TCommandLine and builds the usage text. Help and
 * version are looked for before that pass. In it each argument goes to QtArgumentCount first, and
 * only what Qt does not claim is compared with the program's own options. The first mistake ends
 * the pass with a UsageError, while rules about combinations wait for its end, so options may come
 * in any order. Parser and usage text share the table in FormatNames.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <string_view>

#include "base/TextCase.h"
#include "colour/MyColorModel.h"

namespace {

const std::string FormatOption = "--format";

// Without regard to case: "RGB" is rgb.
std::optional<int> FormatNamed(const std::string& Name)
{
    const std::string name = LowerCaseASCII(Name);
    const auto& names = FormatNames();
    // Only the typed name is lowered, so every name in the table has to be lower case: an entry
    // with a capital would never match.
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const TFormatName& F) { return name == F.Name; });
    return found == names.end() ? std::nullopt : std::optional<int>(found->Format);
}

// Starts from a fresh line, so a format or a copy flag read before the mistake does not reach the
// caller.
TCommandLine UsageError(std::string Error)
{
    TCommandLine line;
    line.Action = TCommandAction::caUsageError;
    line.Error = std::move(Error);
    return line;
}

// Qt's options that take the next argument as their value, and those that stand alone; Qt
// reads "--name" as "-name" too, and the style options as "-style=NAME" as well.
const std::vector<std::string_view> QtValueOptions = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "style",
    "stylesheet",
    "display",
    "name",
    "visual",
};
const std::vector<std::string_view> QtFlagOptions = {
    "reverse", "widgetcount", "testability", "nograb", "dograb", "sync",
};
// The "=" is part of each prefix: "-style=fusion" matches here, while a bare "-style" is a value
// option.
const std::vector<std::string_view> QtAssignedOptions = {"style=", "stylesheet=", "qmljsdebugger="};

// How many arguments from Argument on belong to Qt: 0, 1 or, with a value, 2.
size_t QtArgumentCount(const std::string& Argument)
{
    std::string_view name = Argument;
    // Drops one dash of two, so "--style" and "-style" compare alike. A lone "-" or "--" ends as
    // an empty name, which no list holds, and counts 0.
    if (name.starts_with("--"))
        name.remove_prefix(1);
    if (!name.starts_with('-'))
        return 0;
    name.remove_prefix(1);
    const auto among = [&](const std::vector<std::string_view>& Names) {
        return std::find(Names.begin(), Names.end(), name) != Names.end();
    };
    if (among(QtValueOptions))
        return 2;
    const bool assigned =
        std::any_of(QtAssignedOptions.begin(), QtAssignedOptions.end(),
                    [&](std::string_view Prefix) { return name.starts_with(Prefix); });
    return among(QtFlagOptions) || assigned ? 1 : 0;
}

bool Has(const std::vector<std::string>& Arguments, const char* Option)
{
    return std::find(Arguments.begin(), Arguments.end(), Option) != Arguments.end();
}

} // namespace

const std::vector<TFormatName>& FormatNames()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<TFormatName> names = {
        {"html", cfHTML},          {"html-hash", cfHTMLHash}, {"hex-dollar", cfHexDollar},
        {"hex-0x", cfHexZeroX},    {"rgb", cfRGBBracket},     {"rgba", cfRGBABracket},
        {"rgb-comma", cfRGBComma}, {"hsv", cfHSVComma},       {"hls", cfHLSComma},
        {"cmyk", cfCMYKComma},
    };
    return names;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments)
{
    // Comes before the loop, so "--bogus --help" shows the help and not an error.
    if (Has(Arguments, "--help") || Has(Arguments, "-h"))
        return {TCommandAction::caHelp, std::nullopt, false, {}};
    if (Has(Arguments, "--version") || Has(Arguments, "-V"))
        return {TCommandAction::caVersion, std::nullopt, false, {}};

    TCommandLine line;
    // Kept apart from line.Action, so that asking for both is still visible after the loop,
    // whichever came first.
    bool pick = false;
    bool check = false;
    for (size_t i = 0; i < Arguments.size(); ++i) {
        const std::string& argument = Arguments[i];
        if (const size_t qt = QtArgumentCount(argument)) {
            // The loop's own ++i takes the last step: 2 adds 1 here, 1 adds nothing. A value
            // option at the very end moves i past the size, which ends the loop without an error.
            i += qt - 1;
        } else if (argument == "--lang" || argument == "--LANG") {
            // Steps onto the code and over it. It is not stored, and it is taken even if it begins
            // with a dash.
            if (++i == Arguments.size())
                return UsageError(argument + " needs a language code");
        } else if (argument == "--pick" || argument == "-p") {
            pick = true;
        } else if (argument == "--check-picking") {
            check = true;
        } else if (argument == "--copy" || argument == "-c") {
            line.Copy = true;
        } else if (argument == FormatOption || argument == "-f" ||
                   argument.rfind(FormatOption + "=", 0) == 0) {
            std::string name;
            if (argument == FormatOption || argument == "-f") {
                if (++i == Arguments.size())
                    return UsageError(argument + " needs a format name");
                name = Arguments[i];
            } else {
                // For "--format=rgb" the option has 8 characters, so the name starts at 9.
                // "--format=" gives an empty name, which is refused below as unknown.
                name = argument.substr(FormatOption.size() + 1);
            }
            // A repeated "--format" overwrites the earlier one, so the last valid name counts.
            line.Format = FormatNamed(name);
            if (!line.Format)
                return UsageError("unknown format '" + name + "'");
        } else if (argument.rfind('-', 0) == 0) {
            return UsageError("unknown option '" + argument + "'");
        } else {
            return UsageError("unexpected argument '" + argument + "'");
        }
    }
    // Tested after the loop, so "--copy --pick" is as good as "--pick --copy". It also means that
    // a picking check leaves here with no format and no copy.
    if (!pick && (line.Format || line.Copy))
        return UsageError(line.Copy ? "--copy needs --pick" : "--format needs --pick");
    if (check && pick)
        return UsageError("--check-picking and --pick go one at a time");
    line.Action = check ? TCommandAction::caCheckPicking
        : pick          ? TCommandAction::caPick
                        : TCommandAction::caWindow;
    return line;
}

std::string UsageText()
{
    std::string formats;
    for (const TFormatName& format : FormatNames())
        formats += std::string(formats.empty() ? "" : ", ") + format.Name;
    // The exit statuses below are written out as digits and have to change together with the Exit
    // constants in the header.
    return "Usage: tavrin [--lang CODE]\n"
           "       tavrin --pick [--format NAME] [--copy] [--lang CODE]\n"
           "       tavrin --check-picking\n"
           "A colour picker. Without options the main window opens.\n"
           "\n"
           "  -p, --pick         pick one colour from the screen and print it: Enter or a left\n"
           "                     click prints it and exits 0, Escape or a right click exits 1\n"
           "  -f, --format NAME  the text of the printed colour, in any case one of\n"
           "                     " +
        formats +
        ";\n"
        "                     without it the stored clipboard format. hex-dollar and hex-0x\n"
        "                     give the colour as BBGGRR, blue first (#204080 is 0x804020)\n"
        "  -c, --copy         put the picked colour on the clipboard too\n"
        "  --check-picking    show a test card on every screen, read it back as a pick does\n"
        "                     and print each patch that differs and the likely cause\n"
        "  --lang CODE        the language of the interface, when the setting is automatic\n"
        "  -h, --help         show this help and exit\n"
        "  -V, --version      show the version and exit\n"
        "\n"
        "Exit status: 0 picked (or the window closed, or picking is exact), 1 cancelled,\n"
        "2 wrong usage, 3 no display could be opened or the screen could not be captured,\n"
        "4 the check found patches that differ.\n";
}
