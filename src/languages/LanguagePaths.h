#pragma once
// File names of the languages folder. Folders are UTF-8 with "/" delimiters.
#include <string>

// Folder with a "/" appended unless it already ends in one (an empty folder stays empty).
std::string IncludeTrailingDelimiter(const std::string& Folder);

// The language code carried by a translation file name: Tavrin.pt_BR.po gives pt_BR,
// .de.po gives de, Tavrin.po and notes.txt give an empty code. ".po" ignores ASCII case.
std::string CodeFromFileName(const std::string& FileName);

// The flags folder, a delimiter when needed, Country in ASCII lower case and ".png". The file
// need not exist.
std::string FlagFileName(const std::string& FlagsFolder, const std::string& Country);

// Folder, a delimiter when needed, BaseName, ".", Code and Extension (which brings its own ".").
std::string TranslationFileName(const std::string& Folder, const std::string& BaseName,
                                const std::string& Code, const std::string& Extension);

// True when Path names something that exists and is not a folder.
bool IsExistingFile(const std::string& Path);
