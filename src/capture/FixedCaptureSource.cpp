/*
 * Answers captures from a stored result, FAnswer. A capture either gets it at once or leaves its
 * callback in FWaiting. Deliver() or CancelCapture() then takes that callback, so it runs once.
 */
#include "capture/FixedCaptureSource.h"

namespace {

TScreenLayout SingleMonitor(QSize Size)
{
    const QRect desktop(QPoint(0, 0), Size);
    return TScreenLayout{{desktop}, desktop};
}

} // namespace

TFixedCaptureSource::TFixedCaptureSource(const QImage& Picture)
    : TFixedCaptureSource(Picture, SingleMonitor(Picture.size()))
{
}

TFixedCaptureSource::TFixedCaptureSource(const QImage& Picture, const TScreenLayout& Layout)
{
    FAnswer.Outcome = TCaptureOutcome::coPicture;
    FAnswer.Desktop.Picture = std::make_shared<TMemoryPicture>(Picture);
    FAnswer.Desktop.Layout = Layout;
}

void TFixedCaptureSource::Capture(TCaptureDone Done)
{
    ++FCaptures;
    if (FAnswerLater) {
        FWaiting = std::move(Done);
        return;
    }
    Done(FAnswer);
}

bool TFixedCaptureSource::Deliver()
{
    if (!FWaiting)
        return false;
    // FWaiting is emptied before the call, so that done can ask for another capture and leave its
    // own callback there.
    TCaptureDone done = std::move(FWaiting);
    FWaiting = nullptr;
    done(FAnswer);
    return true;
}

void TFixedCaptureSource::CancelCapture()
{
    TCaptureDone done = std::move(FWaiting);
    FWaiting = nullptr;
    // With nothing waiting, cancelling does nothing.
    if (!done)
        return;
    TCaptureResult cancelled;
    cancelled.Outcome = TCaptureOutcome::coCancelled;
    done(std::move(cancelled));
}

void TFixedCaptureSource::SetAnswer(TCaptureResult Answer)
{
    FAnswer = std::move(Answer);
}
