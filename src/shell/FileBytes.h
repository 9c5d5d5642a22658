#pragma once
// Reading a whole file as bytes, for the small text files the program keeps.
#include <string>

// Content gets the file's bytes; false, with Content untouched, when it cannot be opened or
// read completely.
bool ReadWholeFile(const std::string& FileName, std::string& Content);
