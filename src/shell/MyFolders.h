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
std::string StorageFolderFor(TStorageLocation Location, std::string_view Vendor,
                             std::string_view Product);

// Reads StorageFileName beside the executable and fixes StorageFolder for the run; true when
// the file exists. Creates nothing.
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
