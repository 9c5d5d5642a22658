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

#include <atomic>
#include <cstdlib>
#include <memory>

namespace {

std::atomic<bool> SettingsSaved{false};

void SaveSettingsOnce()
{
    if (!SettingsSaved.exchange(true))
        Settings.TrySave();
}

} // namespace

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
    // Qt's X11 platform ends the process with exit(1) when the X server goes away (a log-out
    // or a crash of the display), without leaving the message loop; the settings are saved on
    // that way out too. The handler runs before the settings' own destructor, which was
    // registered earlier, and touches nothing of Qt.
    std::atexit(SaveSettingsOnce);
    Languages.InitLanguage(ProgramFolder() + "Languages", Settings.LanguageCode, Settings.BiDiCode);

    // Created in this order, once, and reused; the first is the main window.
    std::unique_ptr<TFormMain> formMain(CreateForm<TFormMain>());
    std::unique_ptr<TFormScreen> formScreen(CreateForm<TFormScreen>());
    std::unique_ptr<TFormAbout> formAbout(CreateForm<TFormAbout>());
    std::unique_ptr<TFormSettings> formSettings(CreateForm<TFormSettings>());

    formMain->SetCompanions({formScreen.get(), formAbout.get(), formSettings.get()});

    formMain->show();
    const int exitCode = application.exec();

    SaveSettingsOnce();
    ClearFolders();
    return exitCode;
}
