#pragma once
// Case rules of names and codes: INI keys, language codes and Storage.ini's keywords ignore
// ASCII case only; the sort of the language catalogue maps UTF-8 text to Unicode lower case.
#include <string>
#include <string_view>

std::string LowerCaseASCII(std::string_view Text);
std::string UpperCaseASCII(std::string_view Text);
bool SameTextASCII(std::string_view A, std::string_view B);
bool StartsWithTextASCII(std::string_view Text, std::string_view Prefix);

// Every code point of well-formed UTF-8 mapped to its simple Unicode lower case; bytes that are
// not part of a well-formed sequence are kept as they are.
std::string LowerCaseUTF8(std::string_view Text);

// True when Text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUTF8(std::string_view Text);

// The first Count characters of Text: a well-formed UTF-8 sequence counts as one character, and
// so does each byte outside one. Never cuts a sequence.
std::string_view LeadingCharactersUTF8(std::string_view Text, size_t Count);

// True when Text holds a C0 control character (NUL, tab, CR, LF, ...) or DEL.
bool HasControlCharacter(std::string_view Text);

// Text for a terminal or a message: each C0 control character, DEL and each C1 control
// character (U+0080 to U+009F, which some terminals obey too) as "\x1B" or "\u009B", and a
// backslash doubled, so that nothing from outside can move the cursor or recolour the text.
std::string EscapedControlCharacters(std::string_view Text);
