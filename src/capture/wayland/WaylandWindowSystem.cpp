#include "capture/wayland/WaylandWindowSystem.h"

#include <QCoreApplication>

#include <wayland-client.h>

TWaylandWindowSystem::~TWaylandWindowSystem()
{
    if (FCompositor != nullptr)
        wl_display_disconnect(FCompositor);
}

bool TWaylandWindowSystem::BroadcastRepaint(QWindow& /*HiddenWindow*/,
                                            const std::function<void()>& /*CaptureWhileQuiet*/)
{
    // Qt destroys a hidden window's surface; the loop sends that to the compositor.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A compositor answers a sync once it has handled what its clients had sent before, Qt's
    // destroyed surface too; a screenshot asked for after that is drawn without the surface.
    if (FCompositor == nullptr)
        FCompositor = wl_display_connect(nullptr);
    if (FCompositor != nullptr && wl_display_roundtrip(FCompositor) < 0) {
        wl_display_disconnect(FCompositor);
        FCompositor = nullptr;
    }
    return false;
}
