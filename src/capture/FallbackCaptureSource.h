#pragma once
// A capture source that another one stands in for where it fails: the wlroots screen copy
// with the desktop portal behind it. The user hears of the first failure only when the
// second source fails too.
#include <memory>

#include "capture/CaptureSource.h"

class TFallbackCaptureSource final : public TCaptureSource {
public:
    TFallbackCaptureSource(std::unique_ptr<TCaptureSource> First,
                           std::unique_ptr<TCaptureSource> Fallback);

    // First's answer unless it failed; then Fallback's, whose failure message is joined to
    // First's.
    void Capture(TCaptureDone Done) override;
    // Whichever of the two waits: the other has nothing to end.
    void CancelCapture() override
    {
        FFirst->CancelCapture();
        FFallback->CancelCapture();
    }
    // The fallback may answer from the event loop.
    bool AnswersAtOnce() const override
    {
        return FFirst->AnswersAtOnce() && FFallback->AnswersAtOnce();
    }
    bool PicturesShowThemselves() const override { return FFirst->PicturesShowThemselves(); }

private:
    std::unique_ptr<TCaptureSource> FFirst;
    std::unique_ptr<TCaptureSource> FFallback;
};
