#pragma once
// Where the program keeps its settings: beside the executable (portable, the default), in the
// user's documents folder, in the documents folder of all users, or in a folder of the user's
// choice. Storage.ini beside the executable chooses, once at start-up.
#include <cstdint>
#include <string>
#include <string_view>

enum TStorageLocation : uint8_t {
    slProgramFolder = 0,
    slCustomFolder = 1,
    slAllUsers = 2,
    slCurrentUser = 3,
};

inline constexpr const char* VendorFolderName = "qelvo";
inline constexpr const char* ProductFolderName = "Tavrin";

// The executable's folder, with a trailing "/".
std::string ProgramFolder();
// The user's documents folder (the XDG documents directory), with a trailing "/", or empty.
std::string UserDocumentsFolder();
// Linux has no documents folder shared by all users: always empty, so the program folder is
// used instead.
std::string AllUsersDocumentsFolder();

TStorageLocation StorageLocationFromText(std::string_view Text);

// XDG_DOCUMENTS_DIR from the text of user-dirs.dirs: the first line that starts with
// XDG_DOCUMENTS_DIR=" gives the text up to its last quote, where a leading "$HOME" stands for
// Home. Empty when there is no such line or the path is not absolute or holds a control
// character.
std::string DocumentsDirFromUserDirs(std::string_view Text, const std::string& Home);

// The text of Storage.ini's Content that chooses the folder, as a text editor saves it: without
// a UTF-8 byte-order mark, the first line only, without its line break (LF or CR LF). Any other
// control character stays.
std::string_view StorageFileText(std::string_view Content);

// The storage folder, ending in "/", that the text of Storage.ini chooses: none (empty) for the
// program folder, "#ALL#" or "#USER#" in any case for those special folders with the vendor
// and product subfolders, else the text itself as a custom folder. A special folder that
// cannot be found, and a custom folder holding a NUL or any other control character, fall
// back to ProgramDir.
std::string StorageFolderFromText(std::string_view Text, std::string_view VendorName,
                                  std::string_view ProductName, const std::string& ProgramDir);

// Reads StorageFileName beside the executable (anything but a regular file of at most
// SettingsFileLimit reads as empty) and fixes StorageFolder for the run from its
// StorageFileText; true when the file exists. Creates nothing.
bool SetupFolders(const std::string& StorageFileName, std::string_view VendorName,
                  std::string_view ProductName);
// The same with the folder that stands for the executable's folder.
bool SetupFoldersAt(const std::string& ProgramDir, const std::string& StorageFileName,
                    std::string_view VendorName, std::string_view ProductName);
// Clears the folder state at program end.
void ClearFolders();

TStorageLocation StorageLocation();
// The folder of Settings.ini, ending in "/" once set; empty before SetupFolders.
const std::string& StorageFolder();
