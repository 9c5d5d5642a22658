/*
 * Runs one screen pick from hiding the main window to bringing it back. RunPickSequence hides the
 * window and hands CaptureWithNotice a callback. Once the result arrives, that callback picks the
 * branch for its outcome, while a TPickEnd on its stack restores the window and then reports the
 * end.
 */
#include "windows/PickSequence.h"

#include <QWidget>
#include <QWindow>

#include "capture/PickPlatform.h"
#include "languages/ResourceString.h"
#include "shell/MySettings.h"
#include "util/MyDialogs.h"
#include "windows/CaptureWait.h"
#include "windows/ScreenForm.h"

namespace {

const TResourceString msg_pick_failed("PickSequence", "msg_pick_failed",
                                      "The colour cannot be picked from the screen.");

// Brings the main window back once, however the sequence ends, and says it has ended.
class TPickEnd {
public:
    TPickEnd(QWidget& MainWindow, TPickPlatform& Platform, std::function<void()> Finished)
        : FMainWindow(MainWindow), FPlatform(Platform), FFinished(std::move(Finished))
    {
    }
    // A copy would bring the window back and call Finished a second time.
    TPickEnd(const TPickEnd&) = delete;
    TPickEnd& operator=(const TPickEnd&) = delete;
    ~TPickEnd()
    {
        Restore();
        if (FFinished)
            FFinished();
    }

    void Restore()
    {
        // After a failed capture the window is already back when the destructor calls this again;
        // the flag stops a second raise and activation.
        if (FRestored)
            return;
        FRestored = true;
        RestoreAfterPick(FMainWindow, FPlatform);
    }

private:
    QWidget& FMainWindow;
    TPickPlatform& FPlatform;
    std::function<void()> FFinished;
    bool FRestored = false;
};

} // namespace

void HideForPick(QWidget& MainWindow, TPickPlatform& Platform)
{
    if (!Settings.HideOnPick)
        return;
    QWindow* window = MainWindow.windowHandle();
    // Without a native window there is nothing to set or wait for, but the widget is still hidden.
    if (window != nullptr)
        Platform.WindowSystem().SetTransitionsDisabled(*window, true);
    MainWindow.hide();
    if (window != nullptr)
        Platform.WaitAfterHiding(*window);
}

bool RunPicker(TFormScreen& Screen, TDesktopPicture Desktop)
{
    Screen.PrepareScreen(std::move(Desktop));
    return Screen.exec() == QDialog::Accepted;
}

void RestoreAfterPick(QWidget& MainWindow, TPickPlatform& Platform)
{
    // The window's own state decides, not Settings.HideOnPick, so a setting changed during the
    // pick cannot leave it hidden.
    if (!MainWindow.isVisible()) {
        if (QWindow* window = MainWindow.windowHandle())
            Platform.WindowSystem().SetTransitionsDisabled(*window, false);
        MainWindow.show();
    }
    MainWindow.raise();
    MainWindow.activateWindow();
}

void RunPickSequence(QWidget& MainWindow, TFormScreen& Screen, std::function<void(TColor)> Picked,
                     std::function<void()> Finished)
{
    TPickPlatform& platform = Screen.PickPlatform();
    HideForPick(MainWindow, platform);
    // The callback may run after this function has returned, so it owns both functions and refers
    // only to objects that outlive the sequence.
    auto answered = [&MainWindow, &Screen, &platform, picked = std::move(Picked),
                     finished = std::move(Finished)](TCaptureResult Result) {
        // Declared before the switch, so its destructor runs after Picked or the message box has
        // returned.
        TPickEnd end(MainWindow, platform, finished);
        switch (Result.Outcome) {
        case TCaptureOutcome::coPicture:
            if (RunPicker(Screen, std::move(Result.Desktop)))
                picked(Screen.PickedColor());
            break;
        case TCaptureOutcome::coColor:
            picked(Result.Color);
            break;
        case TCaptureOutcome::coCancelled:
            break;
        case TCaptureOutcome::coFailed:
            // The box stands above the main window, which must be back for that.
            end.Restore();
            ShowMessageBox(TMessageKind::Warning,
                           msg_pick_failed.Text() + "\r\n\r\n" + Result.Message, &MainWindow);
            break;
        }
    };
    CaptureWithNotice(platform, std::move(answered));
}
