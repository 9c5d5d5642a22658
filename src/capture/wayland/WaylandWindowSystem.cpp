#include "capture/wayland/WaylandWindowSystem.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QScreen>
#include <QWindow>

bool TWaylandWindowSystem::BroadcastRepaint(QWindow& HiddenWindow,
                                            const std::function<void()>& /*CaptureWhileQuiet*/)
{
    // A Wayland compositor drops the hidden surface from its next frame; two frames' time lets
    // it draw that frame before the capture copies the screen.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QScreen* screen = HiddenWindow.screen();
    const qreal rate = screen != nullptr && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    std::this_thread::sleep_for(std::chrono::microseconds(qint64(2e6 / rate)));
    return false;
}
