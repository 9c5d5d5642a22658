#include "capture/X11PickPlatform.h"

#include <utility>

#include <QWindow>

#include "base/Exception.h"
#include "capture/PointerPosition.h"
#include "capture/QtX11Connection.h"
#include "capture/WindowTransitions.h"
#include "capture/X11DesktopCapture.h"

TX11PickPlatform::TX11PickPlatform() = default;
TX11PickPlatform::~TX11PickPlatform() = default;

QRect X11CaptureRect(const QRect& MonitorsBound, const QRect& Root)
{
    const QRect onRoot = MonitorsBound.intersected(Root);
    return onRoot.isEmpty() ? Root : onRoot;
}

namespace {

// The picture taken while the repaint wait ended stands for a capture asked for right after it.
constexpr std::chrono::milliseconds SettledPictureLife(2);

} // namespace

void TX11PickPlatform::CaptureDesktop(TCaptureDone Done)
{
    std::optional<TCaptureResult> settled = std::exchange(FSettled, std::nullopt);
    if (settled && TClock::now() - FSettledAt <= SettledPictureLife) {
        Done(std::move(*settled));
        return;
    }
    // Let go of the older picture first, so that its segment is reused.
    settled.reset();
    TCaptureResult result;
    CaptureInto(result);
    Done(std::move(result));
}

// Takes the picture into Result's own, so that a picture taken again reuses its segment.
void TX11PickPlatform::CaptureInto(TCaptureResult& Result)
{
    try {
        TDesktopPicture& desktop = Result.Desktop;
        desktop.Layout = CurrentScreenLayout();
        desktop.Layout.Desktop = CaptureRect(desktop.Layout.Desktop);
        FCapture->CaptureRect(desktop.Picture, desktop.Layout.Desktop);
        Result.Outcome = TCaptureOutcome::coPicture;
    } catch (const Exception& error) {
        Result = TCaptureResult::Failed(error.what());
    }
}

// Sets the capture up when it is not yet.
QRect TX11PickPlatform::CaptureRect(const QRect& MonitorsBound)
{
    if (FCapture == nullptr)
        FCapture = std::make_unique<TX11DesktopCapture>(
            TCaptureTransport::ctSharedMemoryWhenOffered, QtX11Connection());
    return X11CaptureRect(MonitorsBound, FCapture->RootRect());
}

// Only a window of Qt's own connection can show the segment of the capture that shares it.
bool TX11PickPlatform::PutsPictures(QWindow& Window)
{
    return FCapture != nullptr && QtX11Connection() != nullptr &&
        FCapture->CanPutOn(uint32_t(Window.winId()));
}

bool TX11PickPlatform::CanPutPicture(QWindow& Window, const QImage& Picture)
{
    return PutsPictures(Window) && FCapture->ShowsSegment(Picture);
}

void TX11PickPlatform::PutPicture(QWindow& Window, const QImage& Picture, const QRect& Rect)
{
    if (FCapture != nullptr)
        FCapture->PutPicture(Picture, uint32_t(Window.winId()), Rect);
}

void TX11PickPlatform::PrepareCapture()
{
    PrepareWindowTransitions();
    try {
        const QRect rect = CaptureRect(CurrentScreenLayout().Desktop);
        FCapture->PrepareSegment(rect);
    } catch (const Exception&) {
        // The pick itself will say what is wrong.
    }
}

void TX11PickPlatform::ReleaseCapture()
{
    if (FCapture != nullptr)
        FCapture->ReleaseSegment();
}

std::optional<QPoint> TX11PickPlatform::PointerPosition() const
{
    return DevicePointerPosition();
}

bool TX11PickPlatform::MovePointer(QPoint Device)
{
    return WarpPointer(Device);
}

void TX11PickPlatform::SetTransitionsDisabled(QWindow& Window, bool Disabled)
{
    ::SetTransitionsDisabled(Window, Disabled);
}

void TX11PickPlatform::BroadcastRepaint(QWindow& HiddenWindow)
{
    FSettled.emplace();
    const bool stands = ::BroadcastRepaint(HiddenWindow, [this] { CaptureInto(*FSettled); });
    FSettledAt = TClock::now();
    if (!stands || FSettled->Outcome != TCaptureOutcome::coPicture)
        FSettled.reset();
}
