#pragma once
// Loading of the small flag pictures of the Language menu.
#include <string>

class QImage;

// Pictures that declare more than this in either direction are refused before they are
// decoded: a small file can declare a huge picture, which would be allocated in full.
inline constexpr int MaxFlagSide = 4096;
// Pictures up to this in both directions are kept as they are; larger ones are scaled down.
inline constexpr int KeptFlagSide = 256;

// Decodes FileName into Picture, the format named by the file's extension or, without one,
// found from the content. A picture larger than KeptFlagSide in either direction is scaled,
// keeping its proportions, to fit a square of FlagSide pixels (the size the menu shows a flag
// at). False, with Picture untouched, when the file is anything but a regular file of at most
// PictureFileLimit (FileBytes.h), cannot be decoded, or declares a size over MaxFlagSide.
bool LoadPictureFromFile(QImage& Picture, const std::string& FileName, int FlagSide = KeptFlagSide);
