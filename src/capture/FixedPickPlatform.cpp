/*
 * Plays a pick platform from a stored answer and Qt's own cursor. Captures get FAnswer at once or
 * wait in FWaiting until Deliver(), which uses the answer set by then. One flag cuts off both
 * reading and moving the pointer.
 */
#include "capture/FixedPickPlatform.h"

#include <QCursor>

namespace {

TScreenLayout SingleMonitor(QSize Size)
{
    const QRect desktop(QPoint(0, 0), Size);
    return TScreenLayout{{desktop}, desktop};
}

} // namespace

TFixedPickPlatform::TFixedPickPlatform(const QImage& Picture)
    : TFixedPickPlatform(Picture, SingleMonitor(Picture.size()))
{
}

TFixedPickPlatform::TFixedPickPlatform(const QImage& Picture, const TScreenLayout& Layout)
{
    FAnswer.Outcome = TCaptureOutcome::coPicture;
    // The conversion happens only here: a picture given to SetAnswer() is stored as it comes.
    FAnswer.Desktop.Picture = Picture.convertToFormat(QImage::Format_RGB32);
    FAnswer.Desktop.Layout = Layout;
}

void TFixedPickPlatform::CaptureDesktop(TCaptureDone Done)
{
    ++FCaptures;
    if (FAnswerLater) {
        FWaiting = std::move(Done);
        return;
    }
    Done(FAnswer);
}

bool TFixedPickPlatform::Deliver()
{
    if (!FWaiting)
        return false;
    TCaptureDone done = std::move(FWaiting);
    // Cleared before the call, which may start a capture that waits in turn.
    FWaiting = nullptr;
    done(FAnswer);
    return true;
}

void TFixedPickPlatform::SetAnswer(TCaptureResult Answer)
{
    FAnswer = std::move(Answer);
}

std::optional<QPoint> TFixedPickPlatform::PointerPosition() const
{
    if (FPointerOutOfReach)
        return std::nullopt;
    return DevicePointFromGlobal(QCursor::pos());
}

bool TFixedPickPlatform::MovePointer(QPoint Device)
{
    if (FPointerOutOfReach)
        return false;
    QCursor::setPos(Device);
    return true;
}
