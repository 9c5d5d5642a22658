#include "app/StartUp.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandLinePick.h"
#include "app/SingleInstance.h"
#include "app/TavrinApplication.h"
#include "app/TerminationSignals.h"
#include "capture/loader/PickPlatformLoader.h"
#include "clipboard/DesktopClipboard.h"
#include "colour/MyCursors.h"
#include "languages/uLanguages.h"
#include "shell/MyFolders.h"
#include "shell/MySettings.h"
#include "util/MyVersion.h"
#include "windows/AboutForm.h"
#include "windows/CreateForm.h"
#include "windows/MainForm.h"
#include "windows/ScreenForm.h"
#include "windows/SettingsForm.h"

#include <QtGlobal>

#include <memory>

namespace {

std::atomic<bool> SettingsSaved{false};

void SaveSettingsOnce()
{
    if (!SettingsSaved.exchange(true))
        Settings.TrySave();
}

std::vector<std::string> ArgumentsAfterTheName(int argc, char** argv)
{
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

// Help and version need no display, so they are answered before Qt starts.
bool AnsweredWithoutDisplay(const TCommandLine& Line, int& ExitCode)
{
    if (Line.Action == TCommandAction::caHelp) {
        std::fputs(UsageText().c_str(), stdout);
        ExitCode = 0;
        return true;
    }
    if (Line.Action == TCommandAction::caVersion) {
        std::printf("Tavrin %s\n", VersionText().c_str());
        ExitCode = 0;
        return true;
    }
    return false;
}

int RunMainWindow(TTavrinApplication& Application)
{
    // Qt's X11 platform ends the process with exit(1) when the X server goes away (a log-out
    // or a crash of the display), without leaving the message loop; the settings are saved on
    // that way out too. The handler runs before the settings' own destructor, which was
    // registered earlier, and touches nothing of Qt.
    std::atexit(SaveSettingsOnce);
    Languages.InitLanguage(ProgramFolder() + "Languages", Settings.LanguageCode, Settings.BiDiCode);

    // Created in this order, once, and reused; the first is the main window.
    std::unique_ptr<TFormMain> formMain(CreateForm<TFormMain>());
    std::unique_ptr<TFormScreen> formScreen(CreateForm<TFormScreen>());
    formScreen->SetPickPlatform(LoadPickPlatform());
    std::unique_ptr<TFormAbout> formAbout(CreateForm<TFormAbout>());
    std::unique_ptr<TFormSettings> formSettings(CreateForm<TFormSettings>());

    formMain->SetCompanions({formScreen.get(), formAbout.get(), formSettings.get()});
    const TRunningInstance instance(*formMain);

    formMain->show();
    const int exitCode = Application.exec();
    KeepClipboardAfterExit();
    SaveSettingsOnce();
    return exitCode;
}

} // namespace

int RunTavrin(int argc, char** argv)
{
    int exitCode = 0;
    if (AnsweredWithoutDisplay(ParseCommandLine(ArgumentsAfterTheName(argc, argv)), exitCode))
        return exitCode;

    // Tavrin paints with the raster engine only; without this, Qt on an X server without a GPU
    // loads the whole software GL stack at start-up, which doubles the start time and memory.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");

    // The application object exists from the start: the cursors, the language start-up and
    // the translator's text direction all need Qt's services.
    TTavrinApplication application(argc, argv);
    EndLoopOnTerminationSignals(application);
    InstallCustomCursors();

    // Qt has taken its own options (-platform, -display, ...) out of argv by now.
    const TCommandLine line = ParseCommandLine(ArgumentsAfterTheName(argc, argv));
    if (line.Action == TCommandAction::caUsageError) {
        std::fprintf(stderr, "tavrin: %s\n%s", line.Error.c_str(), UsageText().c_str());
        return ExitUsage;
    }

    SetupFolders("Storage.ini", VendorFolderName, ProductFolderName);
    Settings.SetDefaults();
    Settings.Load();
    if (line.Action == TCommandAction::caPick) {
        exitCode = RunCommandLinePick(line);
        KeepClipboardAfterExit();
    } else if (!HandOverToRunningInstance()) {
        exitCode = RunMainWindow(application);
    }
    ClearFolders();
    return exitCode;
}
