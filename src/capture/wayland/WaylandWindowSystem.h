#pragma once
// A native Wayland client: it can neither read nor move the pointer outside its own windows'
// events, nor place a window on the desktop, so the picker covers each screen with a
// full-screen window of its own. The compositor shows a surface only with its first buffer,
// so nothing shows before the program's first paint.
#include "capture/WindowSystem.h"

class TWaylandWindowSystem final : public TWindowSystem {
public:
    std::optional<QPoint> PointerPosition() const override { return std::nullopt; }
    bool MovePointer(QPoint) override { return false; }
    bool OneWindowPerScreen() const override { return true; }
    void SetTransitionsDisabled(QWindow&, bool) override { }
    // Two frames' time, for the compositor to draw the frame without the hidden surface.
    bool BroadcastRepaint(QWindow& HiddenWindow,
                          const std::function<void()>& CaptureWhileQuiet) override;
};
