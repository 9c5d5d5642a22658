#pragma once
// The user's choices for the run, kept between runs in Settings.ini in the storage folder.
// Read once at start-up, written once at exit; the windows read and write the fields directly.
#include <array>
#include <cstdint>
#include <string>

class TIniFile;

class TSettings {
public:
    uint32_t SelectedColor = 0; // TColor $00BBGGRR; only the low 24 bits are used
    bool HideOnPick = false; // hide the main window while picking from the screen
    bool ColorToClipboard = false; // copy every new colour to the clipboard
    uint8_t ColorToClipboardFormat = 0; // TColorFormat ordinal; unknown values act as cfHTMLHash
    bool WebColorWithHash = false; // show the HTML colour with a leading "#"
    std::string LanguageCode; // code of the chosen translation; empty = automatic
    std::string BiDiCode; // text direction code; only the file sets it
    int32_t PickerSpotSize = 0; // side of the picker's averaged square: 1, 3, 5, 7, 9

    // Every field to its default except BiDiCode, which is left as it is.
    void SetDefaults();
    // Reads SettingsFileName() when it exists; a missing or unreadable file, or anything but a
    // regular file of at most SettingsFileLimit (FileBytes.h), changes nothing.
    void Load();
    // Writes the file, creating the storage folder when missing, as ReplaceFileContents
    // (FileSave.h) does: through a symbolic link to its target, keeping mode and owner, never
    // over a file the user may not write or the program would not read. Throws Exception on
    // failure, leaving any previous Settings.ini untouched.
    void Save();
    // Save, swallowing every error; false when the settings could not be written, with
    // Reason (when given) naming the file and the system's reason.
    bool TrySave(std::string* Reason = nullptr) noexcept;

    void ReadFrom(const TIniFile& Ini);
    void WriteTo(TIniFile& Ini) const;

    // StorageFolder followed by "Settings.ini", worked out at its first use and kept.
    const std::string& SettingsFileName();

private:
    std::string FSettingsFileName;
};

inline constexpr std::array<int32_t, 5> PickerSpotSizes{1, 3, 5, 7, 9};

// The value when it is one of PickerSpotSizes, else 1.
int32_t ValidatePickerSpotSize(int32_t Value);

// The one instance, alive for the whole run.
extern TSettings Settings;
