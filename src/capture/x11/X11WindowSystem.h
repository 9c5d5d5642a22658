#pragma once
// The X11 window system: the pointer can be read and moved, one window covers the whole
// desktop, the window manager can be asked to skip its animations, and a hidden window's
// unmapping and the repaints it causes can be watched.
#include <cstdint>
#include <optional>

#include "capture/WindowSystem.h"

struct xcb_connection_t;

class TX11WindowSystem final : public TWindowSystem {
public:
    // Connection is Qt's, which must outlive the window system.
    explicit TX11WindowSystem(xcb_connection_t* Connection);

    std::optional<QPoint> PointerPosition() const override;
    bool MovePointer(QPoint Device) override;
    bool OneWindowPerScreen() const override { return false; }
    // KWin as XWayland's window manager, asked once.
    bool PickerNeedsWindowManager() const override;
    void SetTransitionsDisabled(QWindow& Window, bool Disabled) override;
    bool BroadcastRepaint(QWindow& HiddenWindow,
                          const std::function<void()>& CaptureWhileQuiet) override;
    // Puts Content into a pixmap that becomes Window's background, so that the server shows it
    // as it maps the window; only for windows whose pixels are laid out as Format_RGB32's.
    void ShowBeforeMap(QWindow& Window, const QImage& Content) override;

private:
    xcb_connection_t* FConnection;
    uint32_t FCheckedWindow = 0; // the last window ShowBeforeMap asked the server about
    std::optional<uint8_t> FCheckedDepth; // its depth where its pixels are Format_RGB32's
    mutable std::optional<bool> FManagedPicker; // PickerNeedsWindowManager, once asked
};
