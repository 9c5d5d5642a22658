#pragma once
// The header reader of the language catalogue: a deliberately small line-based reader that only
// finds the header entry (the one whose msgid is empty) of a .po file. It does not parse the
// rest of the file, so a broken entry further down cannot hide a language from the menu.
#include <string>
#include <string_view>
#include <vector>

// Fills Lines with the header's msgstr text of the file's Text, one element per physical line,
// unescaped ("\n" becomes CR LF, so each header field ends in CR LF). Lines may be split at
// CR LF, LF or CR. The line tests are case-sensitive and nothing is trimmed before them.
// True when a msgstr line followed a line beginning with msgid "" (even when it added
// nothing but empty lines). Lines is cleared first.
bool ParsePOHeader(std::string_view Text, std::vector<std::string>& Lines);

// ParsePOHeader of the file's bytes; false, with Lines empty, also for a file that cannot be
// read or is anything but a regular file of at most TranslationFileLimit (FileBytes.h).
bool ReadPOHeader(const std::string& FileName, std::vector<std::string>& Lines);

// The unescaping of ReadPOHeader: \" to ", \\ to \, \n to CR LF, \t to a tab; any other
// backslash is dropped and the character after it kept.
std::string UnescapePOText(std::string_view Text);
