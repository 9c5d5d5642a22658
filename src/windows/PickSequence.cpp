#include "windows/PickSequence.h"

#include <QWidget>
#include <QWindow>

#include "capture/WindowTransitions.h"
#include "shell/MySettings.h"
#include "windows/ScreenForm.h"

void HideForPick(QWidget& MainWindow)
{
    if (!Settings.HideOnPick)
        return;
    QWindow* window = MainWindow.windowHandle();
    if (window != nullptr)
        SetTransitionsDisabled(*window, true);
    MainWindow.hide();
    if (window != nullptr)
        BroadcastRepaint(*window);
}

bool RunPicker(TFormScreen& Screen)
{
    Screen.PrepareScreen();
    return Screen.exec() == QDialog::Accepted;
}

void RestoreAfterPick(QWidget& MainWindow)
{
    if (!MainWindow.isVisible()) {
        if (QWindow* window = MainWindow.windowHandle())
            SetTransitionsDisabled(*window, false);
        MainWindow.show();
    }
    MainWindow.raise();
    MainWindow.activateWindow();
}
