#pragma once
// A desktop that never changes: every capture gives the same picture. It lets the pick run
// without a display, and it can answer late or refuse, as a desktop portal may.
#include "capture/PickPlatform.h"

class TFixedPickPlatform final : public TPickPlatform {
public:
    // Picture is converted to Format_RGB32 once. Without a layout the picture is one monitor
    // at the desktop's origin.
    explicit TFixedPickPlatform(const QImage& Picture);
    TFixedPickPlatform(const QImage& Picture, const TScreenLayout& Layout);

    void CaptureDesktop(TCaptureDone Done) override;
    // Qt's pointer in device pixels, as the offscreen platform keeps it, unless the pointer is
    // out of reach.
    std::optional<QPoint> PointerPosition() const override;
    // Moves Qt's pointer, unless the pointer is out of reach.
    bool MovePointer(QPoint Device) override;
    bool OneWindowPerScreen() const override { return FOneWindowPerScreen; }
    void SetTransitionsDisabled(QWindow&, bool) override { }
    void BroadcastRepaint(QWindow&) override { }

    // The answer every later capture gives instead of the picture.
    void SetAnswer(TCaptureResult Answer);
    // Captures keep their Done until Deliver() instead of answering at once.
    void SetAnswerLater(bool Later) { FAnswerLater = Later; }
    // Answers the capture that waits; false when none waits.
    bool Deliver();
    // The pointer can be neither read nor moved, as for a Wayland client.
    void SetPointerOutOfReach(bool OutOfReach) { FPointerOutOfReach = OutOfReach; }
    void SetOneWindowPerScreen(bool OneWindowPerScreen)
    {
        FOneWindowPerScreen = OneWindowPerScreen;
    }
    int Captures() const { return FCaptures; }

private:
    TCaptureResult FAnswer;
    TCaptureDone FWaiting;
    bool FAnswerLater = false;
    bool FPointerOutOfReach = false;
    bool FOneWindowPerScreen = false;
    int FCaptures = 0;
};
