#pragma once
// The pick through the desktop portal, for Wayland and for X clients of a Wayland desktop:
// Screenshot without user interaction gives the picture; where the desktop cannot give one,
// its own PickColor gives a single colour instead. Pointer and window steps are X11's where Qt
// runs on XWayland; a native Wayland client can neither read nor move the pointer.
#include <memory>

#include "capture/PickPlatform.h"

class TPortalRequest;

class TPortalPickPlatform final : public TPickPlatform {
public:
    TPortalPickPlatform();
    ~TPortalPickPlatform() override;

    // Answers from the event loop, once the portal has.
    void CaptureDesktop(TCaptureDone Done) override;
    std::optional<QPoint> PointerPosition() const override;
    bool MovePointer(QPoint Device) override;
    bool OneWindowPerScreen() const override;
    void SetTransitionsDisabled(QWindow& Window, bool Disabled) override;
    void BroadcastRepaint(QWindow& HiddenWindow) override;

private:
    void Screenshot();
    void PickColor();
    void DropRequest();
    void Finish(TCaptureResult Result);

    bool FOnX11;
    TCaptureDone FDone;
    std::unique_ptr<TPortalRequest> FRequest;
};

// The picture file the portal names in Uri (file://), decoded; the file is removed afterwards
// when it lies in the user's own folders, where the portal wrote it for this one request.
// Failed with a reason when it cannot be read.
TCaptureResult ReadPortalPicture(const QString& Uri);
