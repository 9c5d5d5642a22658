#include "app/StartUp.h"

#include "app/TavrinApplication.h"
#include "shell/MyFolders.h"
#include "shell/MySettings.h"
#include "windows/CreateForm.h"
#include "windows/MainForm.h"

#include <memory>

int RunTavrin(int argc, char** argv)
{
    // The application object exists from the start, as the settings and the language
    // start-up below may already need Qt's services.
    TTavrinApplication application(argc, argv);

    SetupFolders("Storage.ini", VendorFolderName, ProductFolderName);
    Settings.SetDefaults();
    Settings.Load();

    std::unique_ptr<TFormMain> formMain(CreateForm<TFormMain>());
    formMain->show();

    const int exitCode = application.exec();
    Settings.TrySave();
    ClearFolders();
    return exitCode;
}
