// libFuzzer target for the reader of Storage.ini. Properties:
//  - the storage folder always ends in "/" and never holds a control character (the program
//    folder and the home given here hold none);
//  - a custom folder without one is the text itself, with the delimiter added.
#include "base/TextCase.h"
#include "shell/MyFolders.h"

#include <cstdlib>
#include <string>

namespace {

void Require(bool Condition)
{
    if (!Condition)
        std::abort();
}

const std::string ProgramDir = "/opt/tavrin/";
const std::string Home = "/home/user";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // "#USER#" reads the real user-dirs.dirs; the fuzzer's own home stays out of it.
    setenv("HOME", Home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);

    const std::string folder =
        StorageFolderFromText(text, VendorFolderName, ProductFolderName, ProgramDir);
    Require(!folder.empty() && folder.back() == '/');
    Require(!HasControlCharacter(folder));
    if (StorageLocationFromText(text) == slCustomFolder && !HasControlCharacter(text))
        Require(folder == std::string(text) + (text.back() == '/' ? "" : "/"));
    return 0;
}
