#include "app/StartUp.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandLineCheck.h"
#include "app/CommandLinePick.h"
#include "app/PlatformStartWatch.h"
#include "app/SingleInstance.h"
#include "app/TavrinApplication.h"
#include "app/TerminationSignals.h"
#include "base/TextCase.h"
#include "capture/loader/PickPlatformLoader.h"
#include "clipboard/DesktopClipboard.h"
#include "colour/MyCursors.h"
#include "languages/ResourceString.h"
#include "languages/uLanguages.h"
#include "shell/MyFolders.h"
#include "shell/MySettings.h"
#include "util/MyDialogs.h"
#include "util/MyVersion.h"
#include "util/SafeFormat.h"
#include "windows/AboutForm.h"
#include "windows/CreateForm.h"
#include "windows/MainForm.h"
#include "windows/ScreenForm.h"
#include "windows/SettingsForm.h"

#include <QtGlobal>

#include <memory>

namespace {

const TResourceString msg_settings_not_saved(
    "StartUp", "msg_settings_not_saved",
    "%s\r\rThe settings changed in this session could not be kept; the file stays as it was.");

std::atomic<bool> SettingsSaved{false};

// Where the report of a failed save goes: a message box while the program still has its
// display and someone to read it, standard error once it has lost the display or a
// termination signal (a session that ends) stopped it.
enum class TSaveReport { MessageBox, StandardError };

void SaveSettingsOnce(TSaveReport Report)
{
    if (SettingsSaved.exchange(true))
        return;
    std::string reason;
    if (Settings.TrySave(&reason))
        return;
    if (Report == TSaveReport::MessageBox)
        ShowMessageBox(TMessageKind::Error, SafeFormat(msg_settings_not_saved.Text(), {reason}));
    else
        std::fprintf(stderr, "tavrin: %s\n", EscapedControlCharacters(reason).c_str());
}

std::vector<std::string> ArgumentsAfterTheName(int argc, char** argv)
{
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

// Help, version and a wrong usage need no display, so they are answered before Qt starts.
bool AnsweredWithoutDisplay(const TCommandLine& Line, int& ExitCode)
{
    switch (Line.Action) {
    case TCommandAction::caHelp:
        std::fputs(UsageText().c_str(), stdout);
        ExitCode = 0;
        return true;
    case TCommandAction::caVersion:
        std::printf("Tavrin %s\n", VersionText().c_str());
        ExitCode = 0;
        return true;
    case TCommandAction::caUsageError:
        std::fprintf(stderr, "tavrin: %s\n%s", EscapedControlCharacters(Line.Error).c_str(),
                     UsageText().c_str());
        ExitCode = ExitUsage;
        return true;
    case TCommandAction::caWindow:
    case TCommandAction::caPick:
    case TCommandAction::caCheckPicking:
        break;
    }
    return false;
}

int RunMainWindow(TTavrinApplication& Application)
{
    // Qt's X11 platform ends the process with exit(1) when the X server goes away (a log-out
    // or a crash of the display), without leaving the message loop; the settings are saved on
    // that way out too. The handler runs before the settings' own destructor, which was
    // registered earlier, and touches nothing of Qt.
    std::atexit([] { SaveSettingsOnce(TSaveReport::StandardError); });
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
    SaveSettingsOnce(TerminationSignalArrived() ? TSaveReport::StandardError
                                                : TSaveReport::MessageBox);
    return exitCode;
}

} // namespace

int RunTavrin(int argc, char** argv)
{
    int exitCode = 0;
    const TCommandLine line = ParseCommandLine(ArgumentsAfterTheName(argc, argv));
    if (AnsweredWithoutDisplay(line, exitCode))
        return exitCode;

    // Tavrin paints with the raster engine only; without this, Qt on an X server without a GPU
    // loads the whole software GL stack at start-up, which doubles the start time and memory.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");

    // The application object exists from the start: the cursors, the language start-up and
    // the translator's text direction all need Qt's services.
    TPlatformStartWatch platformStart;
    TTavrinApplication application(argc, argv);
    platformStart.Started();
    EndLoopOnTerminationSignals(application);
    InstallCustomCursors();

    SetupFolders("Storage.ini", VendorFolderName, ProductFolderName);
    Settings.SetDefaults();
    Settings.Load();
    if (line.Action == TCommandAction::caPick) {
        exitCode = RunCommandLinePick(line);
        KeepClipboardAfterExit();
    } else if (line.Action == TCommandAction::caCheckPicking) {
        exitCode = RunCommandLineCheck();
    } else if (!HandOverToRunningInstance()) {
        exitCode = RunMainWindow(application);
    }
    ClearFolders();
    return exitCode;
}
