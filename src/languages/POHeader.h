#pragma once
// The header reader of the language catalogue: a deliberately small line-based reader that only
// finds the header entry (the one whose msgid is empty) of a .po file. It does not parse the
// rest of the file, so a broken entry further down cannot hide a language from the menu.
#include <string>
#include <string_view>
#include <vector>

// Fills Lines with the header's msgstr text, one element per physical line of the file,
// unescaped ("\n" becomes CR LF, so each header field ends in CR LF). Lines may be split at
// CR LF, LF or CR. The line tests are case-sensitive and nothing is trimmed before them.
// True when a msgstr line followed a line beginning with msgid "" (even when it added
// nothing but empty lines); false also for a file that cannot be opened. Lines is cleared first.
bool ReadPOHeader(const std::string& FileName, std::vector<std::string>& Lines);

// The unescaping of ReadPOHeader: \" to ", \\ to \, \n to CR LF, \t to a tab; any other
// backslash is dropped and the character after it kept.
std::string UnescapePOText(std::string_view Text);
