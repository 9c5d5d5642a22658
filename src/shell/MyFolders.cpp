#include "shell/MyFolders.h"

#include "languages/TextCase.h"
#include "shell/FileBytes.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace {

struct TFolderState {
    TStorageLocation Location = slProgramFolder;
    std::string Folder;
};
TFolderState FolderState;

std::string WithTrailingDelimiter(std::string Path)
{
    if (!Path.empty() && Path.back() != '/')
        Path += '/';
    return Path;
}

std::string EnvironmentValue(const char* Name)
{
    const char* value = std::getenv(Name);
    return value ? std::string(value) : std::string();
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a quoted path, where "$HOME/" stands for the home.
std::string XdgDocumentsDir(const std::string& Home)
{
    std::string configHome = EnvironmentValue("XDG_CONFIG_HOME");
    if (configHome.empty())
        configHome = Home + "/.config";
    std::string text;
    if (!ReadWholeFile(configHome + "/user-dirs.dirs", text))
        return {};
    std::istringstream lines(text);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(lines, line)) {
        if (line.rfind(key, 0) != 0)
            continue;
        const size_t end = line.rfind('"');
        if (end <= key.size())
            return {};
        std::string path = line.substr(key.size(), end - key.size());
        if (path.rfind("$HOME", 0) == 0)
            path = Home + path.substr(5);
        return path.front() == '/' ? path : std::string();
    }
    return {};
}

std::string FolderForLocation(TStorageLocation Location, std::string_view Vendor,
                              std::string_view Product, const std::string& ProgramDir)
{
    std::string base;
    switch (Location) {
    case slCustomFolder:
        return {};
    case slAllUsers:
        base = AllUsersDocumentsFolder();
        break;
    case slCurrentUser:
        base = UserDocumentsFolder();
        break;
    case slProgramFolder:
        break;
    }
    // A special folder that cannot be found falls back to the program folder, without the
    // vendor and product subfolders.
    if (base.empty())
        return ProgramDir;
    return WithTrailingDelimiter(WithTrailingDelimiter(base + std::string(Vendor)) +
                                 std::string(Product));
}

} // namespace

std::string ProgramFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0)
        return "./";
    path.resize(static_cast<size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

std::string UserDocumentsFolder()
{
    std::string home = EnvironmentValue("HOME");
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (home.empty())
        return {};
    std::string documents = XdgDocumentsDir(home);
    if (documents.empty())
        documents = home + "/Documents";
    return WithTrailingDelimiter(documents);
}

std::string AllUsersDocumentsFolder()
{
    return {};
}

TStorageLocation StorageLocationFromText(std::string_view Text)
{
    if (Text.empty())
        return slProgramFolder;
    if (SameTextASCII(Text, "#ALL#"))
        return slAllUsers;
    if (SameTextASCII(Text, "#USER#"))
        return slCurrentUser;
    return slCustomFolder;
}

std::string StorageFolderFor(TStorageLocation Location, std::string_view Vendor,
                             std::string_view Product)
{
    return FolderForLocation(Location, Vendor, Product, ProgramFolder());
}

bool SetupFoldersAt(const std::string& ProgramDir, const std::string& StorageFileName,
                    std::string_view VendorName, std::string_view ProductName)
{
    FolderState = {};
    const std::string programDir = WithTrailingDelimiter(ProgramDir);
    const std::string storageFile = programDir + StorageFileName;
    const bool exists = access(storageFile.c_str(), F_OK) == 0;
    if (exists) {
        std::string content;
        if (!ReadWholeFile(storageFile, content))
            content.clear();
        FolderState.Location = StorageLocationFromText(content);
        if (FolderState.Location == slCustomFolder)
            FolderState.Folder = WithTrailingDelimiter(content);
    }
    if (FolderState.Location != slCustomFolder)
        FolderState.Folder =
            FolderForLocation(FolderState.Location, VendorName, ProductName, programDir);
    return exists;
}

bool SetupFolders(const std::string& StorageFileName, std::string_view VendorName,
                  std::string_view ProductName)
{
    return SetupFoldersAt(ProgramFolder(), StorageFileName, VendorName, ProductName);
}

void ClearFolders()
{
    FolderState = {};
}

TStorageLocation StorageLocation()
{
    return FolderState.Location;
}

const std::string& StorageFolder()
{
    return FolderState.Folder;
}
