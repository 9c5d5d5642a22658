#include "capture/X11PickPlatform.h"

#include "capture/PointerPosition.h"
#include "capture/WindowTransitions.h"
#include "capture/X11DesktopCapture.h"
#include "shell/Exception.h"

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
        if (FCapture == nullptr)
            FCapture = std::make_unique<TX11DesktopCapture>();
        TDesktopPicture& desktop = result.Desktop;
        desktop.Layout = CurrentScreenLayout();
        desktop.Layout.Desktop = X11CaptureRect(desktop.Layout.Desktop, FCapture->RootRect());
        FCapture->CaptureRect(desktop.Picture, desktop.Layout.Desktop);
        result.Outcome = TCaptureOutcome::coPicture;
    } catch (const Exception& Error) {
        result = TCaptureResult::Failed(Error.what());
    }
    Done(std::move(result));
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
