#pragma once
// Files that are no regular files, as a hostile or broken installation leaves them in place of
// one: a reader must refuse each at once, without waiting for a writer or reading without end.
#include <filesystem>
#include <string>
#include <sys/stat.h>

struct TSpecialFile {
    const char* Name;
    void (*Make)(const std::string& Path);
};

inline const TSpecialFile SpecialFiles[] = {
    {"FIFO", [](const std::string& Path) { mkfifo(Path.c_str(), 0644); }},
    {"link to /dev/zero",
     [](const std::string& Path) { std::filesystem::create_symlink("/dev/zero", Path); }},
    {"folder", [](const std::string& Path) { std::filesystem::create_directory(Path); }},
};
