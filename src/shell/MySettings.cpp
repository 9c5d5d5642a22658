#include "shell/MySettings.h"

#include "shell/Exception.h"
#include "shell/FileBytes.h"
#include "shell/IniFile.h"
#include "shell/IntegerText.h"
#include "shell/MyFolders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

TSettings Settings;

namespace {

constexpr const char* SectionGeneral = "General";

// Numbers and Booleans are read without the blanks around them; texts are kept as they are.
std::optional<std::string> ReadTrimmed(const TIniFile& Ini, const char* Key)
{
    std::optional<std::string> value = Ini.ReadString(SectionGeneral, Key);
    if (value)
        *value = TrimBlanks(*value);
    return value;
}

void ReadBoolean(const TIniFile& Ini, const char* Key, bool& Field)
{
    const std::optional<std::string> value = ReadTrimmed(Ini, Key);
    if (value && !value->empty())
        Field = value->front() == '1';
}

bool ReadInteger(const TIniFile& Ini, const char* Key, int32_t& Field)
{
    const std::optional<std::string> value = ReadTrimmed(Ini, Key);
    return value && ParseIntegerText(*value, Field);
}

void ReadText(const TIniFile& Ini, const char* Key, std::string& Field)
{
    if (std::optional<std::string> value = Ini.ReadString(SectionGeneral, Key))
        Field = std::move(*value);
}

[[noreturn]] void FailSave(const std::string& What, int Error)
{
    throw Exception("Could not save the settings: " + What + ": " + std::strerror(Error));
}

// Writes Text to a new temporary file beside FileName and renames it over FileName, so that a
// crash or a full disk never leaves a half-written settings file behind.
void ReplaceFileAtomically(const std::string& FileName, const std::string& Text)
{
    std::string tempName = FileName + ".XXXXXX";
    const int fd = mkstemp(tempName.data());
    if (fd < 0)
        FailSave(FileName, errno);

    const auto abandon = [&](int Error) {
        close(fd);
        unlink(tempName.c_str());
        FailSave(FileName, Error);
    };

    // mkstemp creates the file for the owner only; give it the usual mode under the umask.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0)
        abandon(errno);

    size_t written = 0;
    while (written < Text.size()) {
        const ssize_t n = write(fd, Text.data() + written, Text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            abandon(n < 0 ? errno : ENOSPC);
        written += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0)
        abandon(errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(tempName.c_str());
        FailSave(FileName, error);
    }
    if (rename(tempName.c_str(), FileName.c_str()) != 0) {
        const int error = errno;
        unlink(tempName.c_str());
        FailSave(FileName, error);
    }

    // Make the rename itself durable.
    const std::string folder = FileName.substr(0, FileName.rfind('/') + 1);
    const int dirFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

} // namespace

int32_t ValidatePickerSpotSize(int32_t Value)
{
    for (int32_t size : PickerSpotSizes)
        if (Value == size)
            return Value;
    return 1;
}

void TSettings::SetDefaults()
{
    SelectedColor = 0xFFFFFF;
    HideOnPick = false;
    ColorToClipboard = false;
    ColorToClipboardFormat = 2;
    WebColorWithHash = true;
    LanguageCode.clear();
    PickerSpotSize = 1;
}

const std::string& TSettings::SettingsFileName()
{
    if (FSettingsFileName.empty())
        FSettingsFileName = StorageFolder() + "Settings.ini";
    return FSettingsFileName;
}

void TSettings::Load()
{
    // A missing or unreadable file leaves the defaults, and so does anything but a regular
    // file of at most SettingsFileLimit (which the save then leaves alone too).
    std::string text;
    if (ReadWholeFile(SettingsFileName(), text, SettingsFileLimit))
        ReadFrom(TIniFile::Parse(text));
}

void TSettings::ReadFrom(const TIniFile& Ini)
{
    ReadBoolean(Ini, "HideOnPick", HideOnPick);
    ReadBoolean(Ini, "WebColorWithHash", WebColorWithHash);
    ReadBoolean(Ini, "ColorToClipboard", ColorToClipboard);

    int32_t number = static_cast<int32_t>(SelectedColor);
    if (ReadInteger(Ini, "SelectedColor", number))
        SelectedColor = static_cast<uint32_t>(number);

    number = ColorToClipboardFormat;
    if (ReadInteger(Ini, "ColorToClipboardFormat", number))
        ColorToClipboardFormat = static_cast<uint8_t>(number & 0xFF);

    ReadText(Ini, "LanguageCode", LanguageCode);
    ReadText(Ini, "BiDiCode", BiDiCode);

    number = PickerSpotSize;
    if (ReadInteger(Ini, "PickerSpotSize", number))
        PickerSpotSize = ValidatePickerSpotSize(number);
}

void TSettings::WriteTo(TIniFile& Ini) const
{
    Ini.WriteString(SectionGeneral, "HideOnPick", HideOnPick ? "1" : "0");
    Ini.WriteString(SectionGeneral, "WebColorWithHash", WebColorWithHash ? "1" : "0");
    Ini.WriteString(SectionGeneral, "ColorToClipboard", ColorToClipboard ? "1" : "0");
    Ini.WriteString(SectionGeneral, "SelectedColor",
                    std::to_string(static_cast<int32_t>(SelectedColor)));
    Ini.WriteString(SectionGeneral, "ColorToClipboardFormat",
                    std::to_string(ColorToClipboardFormat));
    Ini.WriteString(SectionGeneral, "LanguageCode", LanguageCode);
    Ini.WriteString(SectionGeneral, "BiDiCode", BiDiCode);
    Ini.WriteString(SectionGeneral, "PickerSpotSize", std::to_string(PickerSpotSize));
}

void TSettings::Save()
{
    const std::string& fileName = SettingsFileName();
    const size_t slash = fileName.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        std::error_code ignored;
        std::filesystem::create_directories(fileName.substr(0, slash), ignored);
    }
    TIniFile ini;
    WriteTo(ini);
    ReplaceFileAtomically(fileName, ini.Text());
}

bool TSettings::TrySave() noexcept
{
    try {
        Save();
        return true;
    } catch (...) {
        return false;
    }
}
