#include "app/CommandLinePick.h"

#include <cstdio>
#include <memory>

#include <QGuiApplication>
#include <QTimer>

#include "app/CommandLine.h"
#include "capture/PickPlatform.h"
#include "capture/loader/PickPlatformLoader.h"
#include "clipboard/DesktopClipboard.h"
#include "shell/MySettings.h"
#include "windows/CaptureWait.h"
#include "windows/CreateForm.h"
#include "windows/PickSequence.h"
#include "windows/ScreenForm.h"

namespace {

std::string PickedText(const TCommandLine& Line, TColor Color)
{
    const TShownColor shown = ShownColor(RGBIntToRGB(ColorToRGBInt(Color)));
    return ClipboardText(Line.Format.value_or(Settings.ColorToClipboardFormat),
                         EditorTexts(shown, Settings.WebColorWithHash));
}

// A reason from the desktop may run over lines; the caller reads one.
std::string OneLine(std::string Text)
{
    for (char& c : Text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return Text;
}

// The colour picked and printed, or why not. A termination signal ends the application's loop
// and with it every loop inside: the capture's wait and the picker's answer as cancelled.
int PickAndPrint(const TCommandLine& Line, TFormScreen& Screen)
{
    TCaptureResult capture = CaptureWithNoticeAndWait(Screen.PickPlatform());
    TColor colour = 0;
    switch (capture.Outcome) {
    case TCaptureOutcome::coPicture:
        if (!RunPicker(Screen, std::move(capture.Desktop)))
            return ExitCancelled;
        colour = Screen.PickedColor();
        break;
    case TCaptureOutcome::coColor:
        colour = capture.Color;
        break;
    case TCaptureOutcome::coCancelled:
        return ExitCancelled;
    case TCaptureOutcome::coFailed:
        std::fprintf(stderr, "tavrin: %s\n", OneLine(capture.Message).c_str());
        return ExitCaptureFailed;
    }

    const std::string text = PickedText(Line, colour);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    if (Line.Copy)
        PutTextOnClipboard(QString::fromStdString(text));
    return ExitPicked;
}

} // namespace

int RunCommandLinePick(const TCommandLine& Line)
{
    // The picker is the only window: its hiding must not end the loop.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const std::unique_ptr<TFormScreen> screen(CreateForm<TFormScreen>());
    screen->SetPickPlatform(LoadPickPlatform());
    // Inside the application's own loop, which is the one a termination signal ends.
    int exitCode = ExitCancelled;
    QTimer::singleShot(0, screen.get(), [&] {
        exitCode = PickAndPrint(Line, *screen);
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    return exitCode;
}
