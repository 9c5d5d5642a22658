#pragma once
// Reading the files the program keeps or is given: only regular files (symbolic links are
// followed), opened without blocking and up to a size limit, so that a FIFO, a device or an
// endless file in their place reads as a broken file instead of hanging the program.
#include <cstddef>
#include <string>

// Limits in bytes. Settings.ini, Storage.ini and user-dirs.dirs hold a few lines; translation
// files hold a few hundred entries; a flag picture of MaxFlagSide a side fits in its limit.
inline constexpr size_t SettingsFileLimit = size_t{4} << 20;
inline constexpr size_t TranslationFileLimit = size_t{32} << 20;
inline constexpr size_t PictureFileLimit = size_t{64} << 20;

// A descriptor (close-on-exec, which the caller closes) open for reading, or with ForWriting
// for writing without truncating, when FileName is a regular file of at most MaxBytes; -1
// otherwise, with errno ENOENT for a missing file, EISDIR for a folder, EINVAL for any other
// kind of file and EFBIG for one over the limit. A FIFO or device is never opened, and one
// swapped in between the check and the open is refused without blocking.
int OpenRegularFile(const std::string& FileName, size_t MaxBytes, bool ForWriting = false);

// Content gets the file's bytes; false, with Content untouched, when OpenRegularFile refuses
// it or it cannot be read completely (or grew past MaxBytes while it was read).
bool ReadWholeFile(const std::string& FileName, std::string& Content,
                   size_t MaxBytes = SettingsFileLimit);
