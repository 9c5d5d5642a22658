#pragma once
// The window system as Qt alone shows it: the pointer through QCursor, nothing to wait for
// around a pick. It serves Qt platforms without a window system of their own (the offscreen
// platform of the tests), and can play a Wayland client's limits.
#include "capture/WindowSystem.h"

class TQtWindowSystem final : public TWindowSystem {
public:
    // Qt's pointer in device pixels, unless the pointer is out of reach.
    std::optional<QPoint> PointerPosition() const override;
    // Moves Qt's pointer, unless the pointer is out of reach.
    bool MovePointer(QPoint Device) override;
    bool OneWindowPerScreen() const override { return FOneWindowPerScreen; }
    void SetTransitionsDisabled(QWindow&, bool) override { }
    bool BroadcastRepaint(QWindow&, const std::function<void()>&) override { return false; }

    // The pointer can be neither read nor moved, as for a Wayland client.
    void SetPointerOutOfReach(bool OutOfReach) { FPointerOutOfReach = OutOfReach; }
    void SetOneWindowPerScreen(bool OneWindowPerScreen)
    {
        FOneWindowPerScreen = OneWindowPerScreen;
    }

private:
    bool FPointerOutOfReach = false;
    bool FOneWindowPerScreen = false;
};
