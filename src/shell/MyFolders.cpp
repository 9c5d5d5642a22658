/*
 * Settles at start-up where the settings live and holds the answer in one file-level state.
 * SetupFoldersAt reads the storage file, StorageFileText cuts it down to the deciding line,
 * StorageLocationFromText classifies that line and StorageFolderFromText turns it into a path. The
 * documents folder comes from the environment and user-dirs.dirs. Nothing here checks that the
 * resulting folder exists. StorageLocation and StorageFolder just return the state, so a setup
 * call has to come first.
 */
#include "shell/MyFolders.h"

#include "base/FileBytes.h"
#include "base/TextCase.h"

#include <cstdlib>
#include <unistd.h>

namespace {

// The defaults, program folder with an empty path, are the state before setup and again after
// ClearFolders.
struct TFolderState {
    TStorageLocation Location = slProgramFolder;
    std::string Folder;
};
TFolderState FolderState;

std::string WithTrailingDelimiter(std::string Path)
{
    // An empty path stays empty: callers read it as "not found", and a "/" added here would turn
    // it into the root folder.
    if (!Path.empty() && Path.back() != '/')
        Path += '/';
    return Path;
}

std::string EnvironmentValue(const char* Name)
{
    // getenv gives null for an unset variable, which std::string must not be built from. Unset and
    // empty therefore look the same to callers.
    const char* value = std::getenv(Name);
    return value ? std::string(value) : std::string();
}

std::string XdgDocumentsDir(const std::string& Home)
{
    std::string configHome = EnvironmentValue("XDG_CONFIG_HOME");
    if (configHome.empty())
        configHome = Home + "/.config";
    std::string text;
    if (!ReadWholeFile(configHome + "/user-dirs.dirs", text, SettingsFileLimit))
        return {};
    return DocumentsDirFromUserDirs(text, Home);
}

std::string FolderForLocation(TStorageLocation Location, std::string_view Vendor,
                              std::string_view Product, const std::string& ProgramDir)
{
    std::string base;
    switch (Location) {
    // StorageFolderFromText deals with custom folders itself and does not pass this value.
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
    // The base already ends in "/", so "/home/u/Documents/" with "qelvo" and "Tavrin" gives
    // "/home/u/Documents/qelvo/Tavrin/".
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
    // readlink writes no terminating NUL, so the returned length is what ends the path.
    path.resize(static_cast<size_t>(length));
    // Keeps the slash: "/opt/app/run" gives "/opt/app/".
    return path.substr(0, path.rfind('/') + 1);
}

std::string UserDocumentsFolder()
{
    std::string home = EnvironmentValue("HOME");
    // Trailing slashes go because the parts joined on later bring their own: "/home/u//" becomes
    // "/home/u". A lone "/" is kept, so the root as home does not turn into "no home".
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (home.empty())
        return {};
    std::string documents = XdgDocumentsDir(home);
    // Reached when user-dirs.dirs cannot be read, has no matching line or names an unusable path.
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
    // Also the result for a storage file that is missing or could not be read, since its content
    // is then empty.
    if (Text.empty())
        return slProgramFolder;
    if (SameTextASCII(Text, "#ALL#"))
        return slAllUsers;
    if (SameTextASCII(Text, "#USER#"))
        return slCurrentUser;
    return slCustomFolder;
}

std::string DocumentsDirFromUserDirs(std::string_view Text, const std::string& Home)
{
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
    while (!Text.empty()) {
        const size_t end = Text.find('\n');
        const std::string_view line = Text.substr(0, end);
        // The last line may lack a line feed; the rest is then dropped whole, because npos + 1
        // wraps to 0 and the loop would not end.
        Text.remove_prefix(end == std::string_view::npos ? Text.size() : end + 1);
        if (!line.starts_with(key))
            continue;
        const size_t quote = line.rfind('"');
        // The key itself ends in a quote, at index 18 of its 19 characters. A last quote at 18
        // means the value is not closed, and one at 19 means it is empty.
        if (quote <= key.size())
            return {};
        std::string path(line.substr(key.size(), quote - key.size()));
        // With Home "/home/u", "$HOME/Papers" becomes "/home/u/Papers"; 5 is the length of
        // "$HOME".
        if (path.starts_with("$HOME"))
            path = Home + path.substr(5);
        return path.front() == '/' && !HasControlCharacter(path) ? path : std::string();
    }
    return {};
}

std::string StorageFolderFromText(std::string_view Text, std::string_view VendorName,
                                  std::string_view ProductName, const std::string& ProgramDir)
{
    const TStorageLocation location = StorageLocationFromText(Text);
    if (location != slCustomFolder)
        return FolderForLocation(location, VendorName, ProductName,
                                 WithTrailingDelimiter(ProgramDir));
    // The system takes a folder name up to its first NUL, and no control character belongs in
    // one: such a custom folder falls back as a special folder that cannot be found.
    if (HasControlCharacter(Text))
        return WithTrailingDelimiter(ProgramDir);
    return WithTrailingDelimiter(std::string(Text));
}

std::string_view StorageFileText(std::string_view Content)
{
    // The mark has to go first: with it in front, "#USER#" would not match and would be taken for
    // a custom folder.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (Content.starts_with(byteOrderMark))
        Content.remove_prefix(byteOrderMark.size());
    const size_t lineFeed = Content.find('\n');
    if (lineFeed == std::string_view::npos)
        return Content;
    Content = Content.substr(0, lineFeed);
    // A CR goes only together with a line feed. One at the end of a text without a line feed
    // stays, and StorageFolderFromText then falls back to ProgramDir.
    if (Content.ends_with('\r'))
        Content.remove_suffix(1);
    return Content;
}

bool SetupFoldersAt(const std::string& ProgramDir, const std::string& StorageFileName,
                    std::string_view VendorName, std::string_view ProductName)
{
    FolderState = {};
    const std::string storageFile = WithTrailingDelimiter(ProgramDir) + StorageFileName;
    // Existence is tested apart from reading, so a file that is there but unreadable still returns
    // true, with the program folder chosen.
    const bool exists = access(storageFile.c_str(), F_OK) == 0;
    std::string content;
    if (exists && !ReadWholeFile(storageFile, content, SettingsFileLimit))
        content.clear();
    // A view into content, which must stay alive and unchanged until both calls below are done.
    const std::string_view text = StorageFileText(content);
    FolderState.Location = StorageLocationFromText(text);
    FolderState.Folder = StorageFolderFromText(text, VendorName, ProductName, ProgramDir);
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

// The reference is to the state itself, so a later setup or ClearFolders changes what it reads.
// TSettings::SettingsFileName copies the folder at its first use, so setup must run before that.
const std::string& StorageFolder()
{
    return FolderState.Folder;
}
