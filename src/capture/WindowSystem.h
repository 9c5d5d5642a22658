#pragma once
// What a pick needs from the window system it runs on (X11, Wayland, or Qt's own pointer for
// the offscreen platform of tests): the pointer in device pixels, the picker's windows, and
// the steps that take the main window off the screen before the capture.
#include <functional>
#include <optional>

#include <QPoint>

class QImage;
class QWindow;

class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;

    // The pointer in device pixels of the desktop; empty where it cannot be read (on Wayland a
    // client learns it only from the events on its own windows).
    virtual std::optional<QPoint> PointerPosition() const = 0;

    // Puts the pointer at Device (device pixels); false where the window system cannot move it.
    virtual bool MovePointer(QPoint Device) = 0;

    // True where a window cannot place itself on the desktop (Wayland): the picker then covers
    // every screen with a full-screen window of its own.
    virtual bool OneWindowPerScreen() const = 0;

    // True where a window that bypasses the window manager gets no keys (KWin keeps the keyboard
    // on the Wayland side for such X windows): the picker is then a managed full-screen window
    // above the others, which the window manager activates.
    virtual bool PickerNeedsWindowManager() const { return false; }

    // Shows and hides Window without the window manager's animation, or with it again.
    virtual void SetTransitionsDisabled(QWindow& Window, bool Disabled) = 0;

    // Called after HiddenWindow was hidden and before the capture: returns once it is off the
    // screen and the windows it uncovered had their chance to repaint (bounded in time).
    // CaptureWhileQuiet, where given, is called during the wait once the screen has been quiet
    // for a moment, and again after drawing that follows; the result is true when nothing was
    // drawn after its last call began, so that what it took stands for a capture now.
    virtual bool BroadcastRepaint(QWindow& HiddenWindow,
                                  const std::function<void()>& CaptureWhileQuiet) = 0;

    // Gives Window, not yet mapped, Content to show from the moment it maps, before the
    // program's first paint reaches it; does nothing where the window system shows a window
    // only with its first paint anyway (Wayland).
    virtual void ShowBeforeMap(QWindow& /*Window*/, const QImage& /*Content*/) { }
};
