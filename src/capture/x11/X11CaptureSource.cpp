/*
 * Takes one desktop picture per call and hands it, or the error's text, to the callback before
 * returning. The layout's rectangle is cut to the root before the capture uses it, so layout and
 * picture cover the same area.
 */
#include "capture/x11/X11CaptureSource.h"

#include "base/Exception.h"
#include "capture/x11/X11DesktopCapture.h"

QRect X11CaptureRect(const QRect& MonitorsBound, const QRect& Root)
{
    const QRect onRoot = MonitorsBound.intersected(Root);
    return onRoot.isEmpty() ? Root : onRoot;
}

TX11CaptureSource::TX11CaptureSource(xcb_connection_t* Connection) : FConnection(Connection)
{
}

TX11CaptureSource::~TX11CaptureSource() = default;

void TX11CaptureSource::Capture(TCaptureDone Done)
{
    TCaptureResult result;
    try {
        // A constructor that throws leaves FCapture null, so the next call tries the setup again.
        if (FCapture == nullptr)
            FCapture = std::make_unique<TX11DesktopCapture>(FConnection);
        TDesktopPicture& desktop = result.Desktop;
        desktop.Layout = CurrentScreenLayout();
        desktop.Layout.Desktop = X11CaptureRect(desktop.Layout.Desktop, FCapture->RootRect());
        desktop.Picture = FCapture->CaptureRect(desktop.Layout.Desktop);
        result.Outcome = TCaptureOutcome::coPicture;
    } catch (const Exception& error) {
        result = TCaptureResult::Failed(error.what());
    }
    Done(std::move(result));
}
