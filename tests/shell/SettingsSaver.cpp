// Saves the settings over and over into the folder given, changing the colour each time, until
// it is killed. The kill test uses it to interrupt saves at random moments.
#include "shell/MyFolders.h"
#include "shell/MySettings.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    SetupFoldersAt(argv[1], "Storage.ini", VendorFolderName, ProductFolderName);
    Settings.SetDefaults();
    for (uint32_t colour = 0;; colour = (colour + 1) & 0xFFFFFF) {
        Settings.SelectedColor = colour;
        if (!Settings.TrySave())
            return 1;
    }
}
