#pragma once
// A desktop that never changes: every capture gives the same picture. It lets the pick run
// without a display, and it can answer late or refuse, as a desktop portal may.
#include "capture/CaptureSource.h"

class TFixedCaptureSource final : public TCaptureSource {
public:
    // Picture is converted to Format_RGB32 once. Without a layout the picture is one monitor
    // at the desktop's origin.
    explicit TFixedCaptureSource(const QImage& Picture);
    TFixedCaptureSource(const QImage& Picture, const TScreenLayout& Layout);

    void Capture(TCaptureDone Done) override;
    // A capture that waits answers coCancelled.
    void CancelCapture() override;
    bool AnswersAtOnce() const override { return !FAnswerLater; }

    // The answer every later capture gives instead of the picture.
    void SetAnswer(TCaptureResult Answer);
    // Captures keep their Done until Deliver() instead of answering at once.
    void SetAnswerLater(bool Later) { FAnswerLater = Later; }
    // Answers the capture that waits; false when none waits.
    bool Deliver();
    int Captures() const { return FCaptures; }

private:
    TCaptureResult FAnswer;
    TCaptureDone FWaiting;
    bool FAnswerLater = false;
    int FCaptures = 0;
};
