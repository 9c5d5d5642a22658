#pragma once
// The program's command line, GNU style. Without options the main window opens; "--pick"
// picks one colour from the screen and prints it. The "--lang CODE" pairs choose the language
// (the language start-up reads them). Qt's own options ("-platform NAME", "-display NAME",
// "-style=NAME", ...) are passed over: Qt takes them when the application starts.
#include <optional>
#include <string>
#include <vector>

enum class TCommandAction {
    caWindow, // the main window
    caPick, // a one-shot pick, printed on standard output
    caCheckPicking, // the picking check, its findings on standard output
    caHelp, // the usage on standard output, exit 0
    caVersion, // "Tavrin" and the version on standard output, exit 0
    caUsageError, // Error and the usage on standard error, exit 2
};

struct TCommandLine {
    TCommandAction Action = TCommandAction::caWindow;
    std::optional<int> Format; // "--format NAME": the stored clipboard format ordinal
    bool Copy = false; // "--copy": the picked colour goes to the clipboard too
    std::string Error; // caUsageError only: what is wrong, one line
};

// Arguments after the program name. "--help" or "--version" anywhere wins over everything
// else (help first); "--format" takes its name as the next argument or after "=".
TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments);

// The usage text, lines ending in a line feed.
std::string UsageText();

// The names "--format" accepts, with their stored ordinals, in the clipboard formats' order.
struct TFormatName {
    const char* Name;
    int Format;
};
const std::vector<TFormatName>& FormatNames();

// Exit statuses of a command-line pick.
inline constexpr int ExitPicked = 0;
inline constexpr int ExitCancelled = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitCaptureFailed = 3;
// And of the picking check: 0 where every patch read as painted.
inline constexpr int ExitCheckDiffers = 4;
// No display could be opened, which leaves nothing to capture either.
inline constexpr int ExitNoDisplay = ExitCaptureFailed;
