#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it at the end
// of the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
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

    // Writes Bytes to Name (which may hold subfolders) and gives the file's full path.
    std::string Write(const std::string& Name, const std::string& Bytes) const
    {
        const std::filesystem::path path = std::filesystem::path(FPath) / Name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << Bytes;
        return path.string();
    }

    std::string MakeFolder(const std::string& Name) const
    {
        const std::filesystem::path path = std::filesystem::path(FPath) / Name;
        std::filesystem::create_directories(path);
        return path.string();
    }

    std::string Read(const std::string& Name) const { return ReadFile(FPath + "/" + Name); }
    bool Exists(const std::string& Name) const
    {
        return std::filesystem::exists(FPath + "/" + Name);
    }

    static std::string ReadFile(const std::string& FileName)
    {
        std::ifstream in(FileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string FPath;
};
