// Saves the settings over and over into the folder given, changing the colour each time and
// the language code's length every other time (so that an in-place rewrite has a file to cut),
// until it is killed; with "once", saves one time and ends. "named" starts each save with the named
// temporary file, as on a file system without O_TMPFILE. The kill test uses it to interrupt
// saves at random moments.
#include "base/FileBytes.h"
#include "shell/FileSave.h"
#include "shell/IniFile.h"
#include "shell/MyFolders.h"
#include "shell/MySettings.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    bool unnamedFirst = true;
    bool once = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        unnamedFirst = unnamedFirst && option != "named";
        once = once || option == "once";
    }
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER [named] [once]\n", argv[0]);
        return 2;
    }
    SetupFoldersAt(argv[1], "Storage.ini", VendorFolderName, ProductFolderName);
    Settings.SetDefaults();
    for (uint32_t colour = 0;; colour = (colour + 1) & 0xFFFFFF) {
        Settings.SelectedColor = colour;
        Settings.LanguageCode = colour % 2 == 0 ? "" : "de";
        TIniFile ini;
        Settings.WriteTo(ini);
        if (ReplaceFileContents(Settings.SettingsFileName(), ini.Text(), SettingsFileLimit,
                                unnamedFirst) != 0)
            return 1;
        if (once)
            return 0;
    }
}
