#pragma once
// Handing documents, web addresses and mail links to the desktop.
#include <optional>
#include <string>

#include "languages/ResourceString.h"

// The warning of a failed ShellOpen: the text given, the system's error text, its number.
extern const TResourceString msg_shell_execute_error;

// Opens Text (UTF-8) with the desktop's handler through xdg-open: a web address or mail link
// (any text starting with a URI scheme such as "https:" or "mailto:"), a path, or a bare
// document name, which is looked for in the current folder and then beside the executable.
// Gives true when the desktop accepted it; otherwise shows the warning msg_shell_execute_error
// and gives false. Waits at most a few seconds for xdg-open, on the GUI thread.
bool ShellOpen(const std::string& Text);

// Where a bare document name (no scheme, no "/") is found: CurrentFolder/Name when it exists,
// else ProgramFolder/Name when that exists, else nothing.
std::optional<std::string> ResolveDocument(const std::string& Name,
                                           const std::string& CurrentFolder,
                                           const std::string& ProgramFolder);
