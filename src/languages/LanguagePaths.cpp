/*
 * Takes the language code out of a translation file name and builds translation and flag file
 * names by joining text; just the last function looks at the disk.
 */
#include "languages/LanguagePaths.h"

#include "base/TextCase.h"

#include <filesystem>
#include <system_error>

namespace {

// The extension starts at the last "." that no path delimiter or drive colon follows.
size_t ExtensionStart(const std::string& Name)
{
    // Whichever of the four characters comes last decides: in a.b/c it is the slash, so a dot in a
    // folder's name starts no extension.
    const size_t pos = Name.find_last_of(".\\/:");
    if (pos == std::string::npos || Name[pos] != '.')
        return std::string::npos;
    return pos;
}

} // namespace

std::string IncludeTrailingDelimiter(const std::string& Folder)
{
    if (Folder.empty() || Folder.back() == '/')
        return Folder;
    return Folder + "/";
}

std::string CodeFromFileName(const std::string& FileName)
{
    const size_t poStart = ExtensionStart(FileName);
    if (poStart == std::string::npos || !SameTextASCII(FileName.substr(poStart), ".po"))
        return {};
    const std::string stem = FileName.substr(0, poStart);
    // For Tavrin.pt_BR.po the stem is Tavrin.pt_BR, whose last dot precedes the code; the stem of
    // Tavrin.po has no dot left.
    const size_t codeStart = ExtensionStart(stem);
    if (codeStart == std::string::npos)
        return {};
    return stem.substr(codeStart + 1);
}

std::string FlagFileName(const std::string& FlagsFolder, const std::string& Country)
{
    return IncludeTrailingDelimiter(FlagsFolder) + LowerCaseASCII(Country) + ".png";
}

std::string TranslationFileName(const std::string& Folder, const std::string& BaseName,
                                const std::string& Code, const std::string& Extension)
{
    return IncludeTrailingDelimiter(Folder) + BaseName + "." + Code + Extension;
}

bool IsExistingFile(const std::string& Path)
{
    // Passing error makes a failing status call count as no file instead of throwing.
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::u8path(Path), error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}
