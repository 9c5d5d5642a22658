#include "shell/MySettings.h"

#include "base/Exception.h"
#include "base/FileBytes.h"
#include "base/IntegerText.h"
#include "colour/MyColorModel.h"
#include "shell/FileSave.h"
#include "shell/IniFile.h"
#include "shell/MyFolders.h"

#include <cstring>
#include <filesystem>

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
    ColorToClipboardFormat = cfHTMLHash;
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
    if (const int error = ReplaceFileContents(fileName, ini.Text(), SettingsFileLimit))
        throw Exception("Could not save the settings: " + fileName + ": " + std::strerror(error));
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
