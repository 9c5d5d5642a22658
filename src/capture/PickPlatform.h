#pragma once
// What a pick needs from the desktop it runs on: a picture of the whole desktop, the pointer
// in device pixels, and the steps that take the main window off the screen before the capture.
// One implementation per kind of desktop (X11, the desktop portal, a fixed picture for tests);
// LoadPickPlatform chooses among them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QList>
#include <QRect>

#include "capture/ScreenLayout.h"
#include "colour/MyColorModel.h"

class QWindow;

// A frozen copy of the whole desktop.
struct TDesktopPicture {
    // Format_RGB32, one pixel per device pixel of Layout.Desktop; pixel (0, 0) lies at the
    // desktop's top-left corner. The padding byte is not guaranteed to be 0xFF.
    QImage Picture;
    TScreenLayout Layout;
    // Device rectangles whose pixels the desktop scaled with filtering before handing the
    // picture over (a lower-scale screen beside a higher-scale one): colours there are close,
    // not exact. Empty when every pixel is the screen's own.
    QList<QRect> Filtered;
};

enum class TCaptureOutcome : uint8_t {
    coPicture, // Desktop holds the picture
    coColor, // the desktop let the user pick one colour itself: Color
    coCancelled, // the user cancelled the desktop's own pick: nothing changes
    coFailed, // Message says why, in words for the user
};

struct TCaptureResult {
    TCaptureOutcome Outcome = TCaptureOutcome::coFailed;
    TDesktopPicture Desktop;
    TColor Color = 0;
    std::string Message;

    static TCaptureResult Failed(std::string Why);
};

class TPickPlatform {
public:
    using TCaptureDone = std::function<void(TCaptureResult)>;

    virtual ~TPickPlatform() = default;

    // Takes the picture of the desktop as it is now and calls Done exactly once with the
    // outcome: before returning where the copy is immediate (X11), or later from the event
    // loop where the desktop answers in its own time (the portal). Done is never called after
    // the platform is destroyed.
    virtual void CaptureDesktop(TCaptureDone Done) = 0;

    // The pointer in device pixels of the desktop; empty where it cannot be read (on Wayland a
    // client learns it only from the events on its own windows).
    virtual std::optional<QPoint> PointerPosition() const = 0;

    // Puts the pointer at Device (device pixels); false where the platform cannot move it.
    virtual bool MovePointer(QPoint Device) = 0;

    // True where a window cannot place itself on the desktop (Wayland): the picker then covers
    // every screen with a full-screen window of its own.
    virtual bool OneWindowPerScreen() const { return false; }

    // Shows and hides Window without the window manager's animation, or with it again.
    virtual void SetTransitionsDisabled(QWindow& Window, bool Disabled) = 0;

    // True where the platform can show its captures in Window without Qt's painting: the X
    // server copies the pixels from the shared segment the capture keeps, so that no
    // window-sized buffer is filled, kept or given back on this side. Known once a capture or
    // PrepareCapture has found out what the desktop offers. Where this is false (the default),
    // Qt paints the picture.
    virtual bool PutsPictures(QWindow& /*Window*/) { return false; }
    // True where PutPicture can show Picture, its own last capture, in Window, whose top-left
    // corner shows the picture's.
    virtual bool CanPutPicture(QWindow& /*Window*/, const QImage& /*Picture*/) { return false; }
    // Shows Rect (device pixels) of Picture at the same place in Window; only after
    // CanPutPicture said yes for both.
    virtual void PutPicture(QWindow& /*Window*/, const QImage& /*Picture*/, const QRect& /*Rect*/)
    {
    }

    // Makes what a capture needs ready ahead of it (the X11 shared segment, its pages touched,
    // and the watch of the screen's drawing), and gives it back again; both do nothing where
    // there is nothing to keep.
    virtual void PrepareCapture() { }
    virtual void ReleaseCapture() { }

    // Called after HiddenWindow was hidden and before the capture: returns once it is off the
    // screen and the windows it uncovered had their chance to repaint (bounded in time). The
    // capture asked for right after may be one the platform took while it waited, after which
    // nothing was drawn.
    virtual void BroadcastRepaint(QWindow& HiddenWindow) = 0;
};

// The platform for this run. TAVRIN_PICK_PLATFORM chooses one by name ("x11", "portal", or
// "fixed:" and a picture file); otherwise Qt's platform decides: the portal on Wayland and for
// an X client of a Wayland desktop (whose X root reads back black), X11 on an X server.
std::unique_ptr<TPickPlatform> LoadPickPlatform();

// Captures through Platform and waits for the answer in a local event loop, for callers with
// nothing else to do meanwhile (the desktop portal answers from the loop).
TCaptureResult CaptureAndWait(TPickPlatform& Platform);
