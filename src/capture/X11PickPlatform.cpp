#include "capture/X11PickPlatform.h"

#include "base/Exception.h"
#include "capture/PointerPosition.h"
#include "capture/WindowTransitions.h"
#include "capture/X11DesktopCapture.h"

TX11PickPlatform::TX11PickPlatform() = default;
TX11PickPlatform::~TX11PickPlatform() = default;

QRect X11CaptureRect(const QRect& MonitorsBound, const QRect& Root)
{
    const QRect onRoot = MonitorsBound.intersected(Root);
    return onRoot.isEmpty() ? Root : onRoot;
}

void TX11PickPlatform::CaptureDesktop(TCaptureDone Done)
{
    TCaptureResult result;
    try {
        TDesktopPicture& desktop = result.Desktop;
        desktop.Layout = CurrentScreenLayout();
        desktop.Layout.Desktop = CaptureRect(desktop.Layout.Desktop);
        FCapture->CaptureRect(desktop.Picture, desktop.Layout.Desktop);
        result.Outcome = TCaptureOutcome::coPicture;
    } catch (const Exception& Error) {
        result = TCaptureResult::Failed(Error.what());
    }
    Done(std::move(result));
}

// Opens the capture's connection when it is not yet open.
QRect TX11PickPlatform::CaptureRect(const QRect& MonitorsBound)
{
    if (FCapture == nullptr)
        FCapture = std::make_unique<TX11DesktopCapture>();
    return X11CaptureRect(MonitorsBound, FCapture->RootRect());
}

void TX11PickPlatform::PrepareCapture()
{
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
    ::BroadcastRepaint(HiddenWindow);
}
