#pragma once
// Loading of the small flag pictures of the Language menu.
#include <string>

class QImage;

// Flags larger than this in either direction are refused before they are decoded.
inline constexpr int MaxFlagSide = 256;

// Decodes FileName into Picture, the format named by the file's extension or, without one,
// found from the content. False, with Picture untouched, when the file cannot be read or
// decoded, or when it declares a size over MaxFlagSide (a small file can declare a huge
// picture, which would be allocated in full).
bool LoadPictureFromFile(QImage& Picture, const std::string& FileName);
