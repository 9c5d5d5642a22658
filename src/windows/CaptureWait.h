#pragma once
// A capture that the desktop may keep waiting while it asks its user for permission (the
// portal's consent dialog): after a moment without an answer a small notice says so, with a
// Cancel button that ends the capture as cancelled. The notice may be in a picture taken while
// it showed, so such a picture is taken once more after the notice is off the screen.
#include "capture/CaptureSource.h"

class TPickPlatform;

// Captures through Platform, which must outlive the capture, and calls Done exactly once.
void CaptureWithNotice(TPickPlatform& Platform, TCaptureSource::TCaptureDone Done);

// The same, waiting for the answer in a local event loop.
TCaptureResult CaptureWithNoticeAndWait(TPickPlatform& Platform);
