#pragma once
// The settings tests' storage folder: Storage.ini of a program folder of the test's own names a
// second folder of its own, where the test's Settings.ini lives.
#include "shell/MyFolders.h"
#include "shell/MySettings.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

inline const std::string DefaultFile = "[General]\r\n"
                                       "HideOnPick=0\r\n"
                                       "WebColorWithHash=1\r\n"
                                       "ColorToClipboard=0\r\n"
                                       "SelectedColor=16777215\r\n"
                                       "ColorToClipboardFormat=2\r\n"
                                       "LanguageCode=\r\n"
                                       "BiDiCode=\r\n"
                                       "PickerSpotSize=1\r\n";

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { UseStorageFolder(Folder.Path()); }
    void TearDown() override { ClearFolders(); }

    void UseStorageFolder(const std::string& Path)
    {
        Program.Write("Storage.ini", Path);
        SetupFoldersAt(Program.Path(), "Storage.ini", "qelvo", "Tavrin");
    }

    // A fresh settings object with its defaults, then the file read.
    TSettings Loaded()
    {
        TSettings settings;
        settings.SetDefaults();
        settings.Load();
        return settings;
    }

    TTempFolder Program;
    TTempFolder Folder;
};

inline void ExpectDefaults(const TSettings& s)
{
    EXPECT_EQ(s.SelectedColor, 0xFFFFFFu);
    EXPECT_FALSE(s.HideOnPick);
    EXPECT_FALSE(s.ColorToClipboard);
    EXPECT_EQ(s.ColorToClipboardFormat, 2);
    EXPECT_TRUE(s.WebColorWithHash);
    EXPECT_EQ(s.LanguageCode, "");
    EXPECT_EQ(s.BiDiCode, "");
    EXPECT_EQ(s.PickerSpotSize, 1);
}

// DefaultFile with the values of some keys replaced.
inline std::string DefaultFileWith(const std::vector<std::pair<std::string, std::string>>& Values)
{
    std::string text = DefaultFile;
    for (const auto& [key, value] : Values) {
        const size_t start = text.find("\n" + key + "=") + key.size() + 2;
        text.replace(start, text.find('\r', start) - start, value);
    }
    return text;
}
