#include "capture/X11PickPlatform.h"

#include <QWindow>

#include "capture/PointerPosition.h"
#include "capture/QtX11Connection.h"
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

// Sets the capture up when it is not yet.
QRect TX11PickPlatform::CaptureRect(const QRect& MonitorsBound)
{
    if (FCapture == nullptr)
        FCapture = std::make_unique<TX11DesktopCapture>(
            TCaptureTransport::ctSharedMemoryWhenOffered, QtX11Connection());
    return X11CaptureRect(MonitorsBound, FCapture->RootRect());
}

// Only a window of Qt's own connection can show the segment of the capture that shares it.
bool TX11PickPlatform::CanPutPicture(QWindow& Window, const QImage& Picture)
{
    return FCapture != nullptr && QtX11Connection() != nullptr &&
        FCapture->CanPutPicture(Picture, uint32_t(Window.winId()));
}

void TX11PickPlatform::PutPicture(QWindow& Window, const QImage& Picture, const QRect& Rect)
{
    if (FCapture != nullptr)
        FCapture->PutPicture(Picture, uint32_t(Window.winId()), Rect);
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
