// libFuzzer target for the reader of user-dirs.dirs. Property: the documents folder is empty
// or an absolute path without a control character.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    const std::string home = "/home/user";
    const std::string documents = DocumentsDirFromUserDirs(text, home);
    Require(documents.empty() || (documents.front() == '/' && !HasControlCharacter(documents)));
    return 0;
}
