#pragma once
// The installed translation of the run and the detection of the user's language.
#include <string>

class QWidget;
struct TLanguageSources;

// The command-line arguments after the program name, the environment variable LANG and the
// user's locale (QLocale::system(); the "C" locale counts as none).
TLanguageSources CurrentLanguageSources();

// Reads FileName, translates the resource strings of every unit from it and keeps it as the
// translation of the windows created from now on, in place of any earlier one. False, with
// nothing changed, when the file cannot be read or is broken.
bool InstallTranslation(const std::string& FileName);

// Translates the resource strings of the unit UnitName only from FileName; installs nothing.
// False when the file cannot be read or is broken.
bool TranslateUnitStrings(const std::string& UnitName, const std::string& FileName);

// Drops the installed translation and brings back the original text of every resource string.
void RemoveTranslation();

// Translates the texts of a window that has just been constructed (see WindowTranslator.h)
// with the installed translation; does nothing when none is installed. CreateForm<T>() calls
// it before the window's FormCreate().
void TranslateWindow(QWidget& Window);
