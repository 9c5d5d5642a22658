#pragma once
// The printf conversions of a text, so that a translated format can be checked against its
// original before it reaches a formatter.
#include <string>
#include <string_view>
#include <vector>

// One element per argument a printf formatter would take from Text, in order: "int" for a "*"
// width or precision, else the length modifier and conversion letter ("d", "ld", "s", ...).
// "%%" takes none. A "%" that does not begin a complete conversion gives "?", positional
// conversions ("%1$s") give "$": both never match a plain original.
std::vector<std::string> PrintfConversions(std::string_view Text);

// True when Translation may stand in for Original: the same conversions in the same order,
// and no "%n" (which writes through its argument) in either.
bool SameConversions(std::string_view Original, std::string_view Translation);
