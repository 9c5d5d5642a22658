/*
 * Chains two sources: the second is asked from inside the first's answer, and only after coFailed,
 * so a cancelled first attempt ends the capture.
 */
#include "capture/FallbackCaptureSource.h"

TFallbackCaptureSource::TFallbackCaptureSource(std::unique_ptr<TCaptureSource> First,
                                               std::unique_ptr<TCaptureSource> Fallback)
    : FFirst(std::move(First)), FFallback(std::move(Fallback))
{
}

void TFallbackCaptureSource::Capture(TCaptureDone Done)
{
    // The callback reads FFallback through this, so the object must outlive the first source's
    // answer.
    FFirst->Capture([this, done = std::move(Done)](TCaptureResult Result) mutable {
        if (Result.Outcome != TCaptureOutcome::coFailed) {
            done(std::move(Result));
            return;
        }
        FFallback->Capture(
            [done = std::move(done), first = std::move(Result.Message)](TCaptureResult Second) {
                if (Second.Outcome == TCaptureOutcome::coFailed)
                    Second.Message = first + ". " + Second.Message;
                done(std::move(Second));
            });
    });
}
