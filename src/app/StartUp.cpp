#include "app/StartUp.h"

#include "app/TavrinApplication.h"
#include "app/TerminationSignals.h"
#include "colour/MyCursors.h"
#include "languages/uLanguages.h"
#include "shell/MyFolders.h"
#include "shell/MySettings.h"
#include "windows/AboutForm.h"
#include "windows/CreateForm.h"
#include "windows/MainForm.h"
#include "windows/ScreenForm.h"
#include "windows/SettingsForm.h"

#include <QtGlobal>

#include <memory>

int RunTavrin(int argc, char** argv)
{
    // Tavrin paints with the raster engine only; without this, Qt on an X server without a GPU
    // loads the whole software GL stack at start-up, which doubles the start time and memory.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");

    // The application object exists from the start: the cursors, the language start-up and
    // the translator's text direction all need Qt's services.
    TTavrinApplication application(argc, argv);
    EndLoopOnTerminationSignals(application);
    InstallCustomCursors();

    SetupFolders("Storage.ini", VendorFolderName, ProductFolderName);
    Settings.SetDefaults();
    Settings.Load();
    Languages.InitLanguage(ProgramFolder() + "Languages", Settings.LanguageCode, Settings.BiDiCode);

    // Created in this order, once, and reused; the first is the main window.
    std::unique_ptr<TFormMain> formMain(CreateForm<TFormMain>());
    std::unique_ptr<TFormScreen> formScreen(CreateForm<TFormScreen>());
    std::unique_ptr<TFormAbout> formAbout(CreateForm<TFormAbout>());
    std::unique_ptr<TFormSettings> formSettings(CreateForm<TFormSettings>());

    formMain->SetCompanions({formScreen.get(), formAbout.get(), formSettings.get()});

    formMain->show();
    const int exitCode = application.exec();

    Settings.TrySave();
    ClearFolders();
    return exitCode;
}
