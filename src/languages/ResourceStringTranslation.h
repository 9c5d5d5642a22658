#pragma once
// Translation of the registered resource strings (see ResourceString.h) from one file.
#include <string>

class TPOFile;

// Every resource string of the unit UnitName (ignoring ASCII case), or of every unit when
// UnitName is empty, takes the translation of its identifier or original text from File. A
// string without a translation keeps the text it has. A translation whose printf conversions
// differ from the original's is refused, since the program formats some of these texts.
// Gives the number of strings translated.
int TranslateResourceStrings(const TPOFile& File, const std::string& UnitName);
