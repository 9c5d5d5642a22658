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
#include <tuple>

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

// A Boolean: stored as "1" or "0"; read as true when its first character is "1", and an empty
// value changes nothing.
struct TBooleanKey {
    const char* Name;
    bool TSettings::*Field;
    bool Default;

    void SetDefault(TSettings& Store) const { Store.*Field = Default; }
    void Read(const TIniFile& Ini, TSettings& Store) const
    {
        const std::optional<std::string> value = ReadTrimmed(Ini, Name);
        if (value && !value->empty())
            Store.*Field = value->front() == '1';
    }
    std::string Text(const TSettings& Store) const { return Store.*Field ? "1" : "0"; }
};

// A number: stored in decimal as a signed 32-bit value; read by the integer text rule, and a
// value that breaks it changes nothing.
template <class TValue>
struct TNumberKey {
    const char* Name;
    TValue TSettings::*Field;
    TValue Default;
    TValue (*FromNumber)(int32_t Number); // the field's value for a number read

    void SetDefault(TSettings& Store) const { Store.*Field = Default; }
    void Read(const TIniFile& Ini, TSettings& Store) const
    {
        const std::optional<std::string> value = ReadTrimmed(Ini, Name);
        int32_t number = 0;
        if (value && ParseIntegerText(*value, number))
            Store.*Field = FromNumber(number);
    }
    std::string Text(const TSettings& Store) const
    {
        return std::to_string(static_cast<int32_t>(Store.*Field));
    }
};

// What SetDefaults does to a text.
enum class TTextDefault : uint8_t {
    Empty,
    LeftAsItIs, // only the file sets it
};

// A text, stored and read exactly as it is.
struct TTextKey {
    const char* Name;
    std::string TSettings::*Field;
    TTextDefault Default;

    void SetDefault(TSettings& Store) const
    {
        if (Default == TTextDefault::Empty)
            (Store.*Field).clear();
    }
    void Read(const TIniFile& Ini, TSettings& Store) const
    {
        if (std::optional<std::string> value = Ini.ReadString(SectionGeneral, Name))
            Store.*Field = std::move(*value);
    }
    std::string Text(const TSettings& Store) const { return Store.*Field; }
};

// The keys of [General], in the order Settings.ini holds them.
constexpr std::tuple SettingsKeys{
    TBooleanKey{"HideOnPick", &TSettings::HideOnPick, false},
    TBooleanKey{"WebColorWithHash", &TSettings::WebColorWithHash, true},
    TBooleanKey{"ColorToClipboard", &TSettings::ColorToClipboard, false},
    TNumberKey<uint32_t>{"SelectedColor", &TSettings::SelectedColor, 0xFFFFFF,
                         [](int32_t Number) { return static_cast<uint32_t>(Number); }},
    TNumberKey<uint8_t>{"ColorToClipboardFormat", &TSettings::ColorToClipboardFormat, cfHTMLHash,
                        [](int32_t Number) { return static_cast<uint8_t>(Number & 0xFF); }},
    TTextKey{"LanguageCode", &TSettings::LanguageCode, TTextDefault::Empty},
    TTextKey{"BiDiCode", &TSettings::BiDiCode, TTextDefault::LeftAsItIs},
    TNumberKey<int32_t>{"PickerSpotSize", &TSettings::PickerSpotSize, 1, ValidatePickerSpotSize},
};

template <class TVisit>
void ForEachKey(const TVisit& Visit)
{
    std::apply([&](const auto&... Key) { (Visit(Key), ...); }, SettingsKeys);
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
    ForEachKey([this](const auto& Key) { Key.SetDefault(*this); });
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
    ForEachKey([&](const auto& Key) { Key.Read(Ini, *this); });
}

void TSettings::WriteTo(TIniFile& Ini) const
{
    ForEachKey(
        [&](const auto& Key) { Ini.WriteString(SectionGeneral, Key.Name, Key.Text(*this)); });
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

bool TSettings::TrySave(std::string* Reason) noexcept
{
    try {
        Save();
        return true;
    } catch (const std::exception& error) {
        if (Reason)
            *Reason = error.what();
    } catch (...) {
        if (Reason)
            *Reason = "Could not save the settings: " + FSettingsFileName;
    }
    return false;
}
