#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-languages-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        FPath = pattern;
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder, without a trailing "/".
    const std::string& Path() const { return FPath; }

    // Writes Content to Name (which may hold subfolders) and gives the file's full path.
    std::string Write(const std::string& Name, const std::string& Content) const
    {
        const std::filesystem::path path = std::filesystem::path(FPath) / Name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << Content;
        return path.string();
    }

    std::string MakeFolder(const std::string& Name) const
    {
        const std::filesystem::path path = std::filesystem::path(FPath) / Name;
        std::filesystem::create_directories(path);
        return path.string();
    }

private:
    std::string FPath;
};

// A translation file: a header with the given fields (each "Key: value"), then Entries as they
// are written in the file.
inline std::string POText(const std::string& HeaderFields, const std::string& Entries = std::string())
{
    return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n" + HeaderFields
        + "\n" + Entries;
}
