#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
        FPath = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder with a trailing "/".
    std::string Path() const { return FPath + "/"; }

    void Write(const std::string& Name, const std::string& Bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path() + Name).parent_path());
        std::ofstream(Path() + Name, std::ios::binary) << Bytes;
    }
    std::string Read(const std::string& Name) const { return ReadFile(Path() + Name); }
    bool Exists(const std::string& Name) const { return std::filesystem::exists(Path() + Name); }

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
