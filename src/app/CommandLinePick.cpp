#include "app/CommandLinePick.h"

#include <cstdio>
#include <memory>

#include <QGuiApplication>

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

} // namespace

int RunCommandLinePick(const TCommandLine& Line)
{
    // The picker is the only window: its hiding must not end a loop that is not running yet.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const std::unique_ptr<TFormScreen> screen(CreateForm<TFormScreen>());
    screen->SetPickPlatform(LoadPickPlatform());
    TCaptureResult capture = CaptureWithNoticeAndWait(screen->PickPlatform());

    TColor colour = 0;
    switch (capture.Outcome) {
    case TCaptureOutcome::coPicture:
        if (!RunPicker(*screen, std::move(capture.Desktop)))
            return ExitCancelled;
        colour = screen->PickedColor();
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
