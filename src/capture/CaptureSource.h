#pragma once
// Where the picture of a pick comes from: the X server's root window, the desktop portal, or a
// fixed picture for tests. Each one answers a capture with a TCaptureResult.
#include <cstdint>
#include <functional>
#include <string>

#include "capture/DesktopPicture.h"
#include "colour/MyColorModel.h"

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

class TCaptureSource {
public:
    using TCaptureDone = std::function<void(TCaptureResult)>;

    virtual ~TCaptureSource() = default;

    // Takes the picture of the desktop and calls Done exactly once with the outcome: before
    // returning where the copy is immediate (X11), or later from the event loop where the
    // desktop answers in its own time (the portal). Done is never called after the source is
    // destroyed. A picture the display server keeps is taken as it is first read or shown,
    // which the pick does at once: so that it is the screen the picker freezes.
    virtual void Capture(TCaptureDone Done) = 0;

    // Ends a capture that is still waiting on the desktop (which may be asking its user for
    // permission): Done gets coCancelled now. Nothing where no capture waits.
    virtual void CancelCapture() { }

    // True where Capture always answers before it returns, so that a capture can be taken in
    // the middle of a wait.
    virtual bool AnswersAtOnce() const = 0;

    // True where its pictures usually show themselves in the picker's windows (TPicture::ShowIn).
    virtual bool PicturesShowThemselves() const { return false; }
};
