/*
 * Runs a capture from start to end within one call: the connection fills copies that point into
 * its shared memory, the desktop picture is built from them, and that memory is released before
 * Done receives the result.
 */
#include "capture/screencopy/ScreencopyCaptureSource.h"

#include "capture/screencopy/ScreencopyConnection.h"

TScreencopyCaptureSource::TScreencopyCaptureSource(bool NativeScale) : FNativeScale(NativeScale)
{
}

TScreencopyCaptureSource::~TScreencopyCaptureSource() = default;

void TScreencopyCaptureSource::Capture(TCaptureDone Done)
{
    // A connection keeps its first error for good, so one that has failed is replaced here instead
    // of being asked again.
    if (FConnection == nullptr || !FConnection->Error().empty())
        FConnection = std::make_unique<TScreencopyConnection>();
    std::vector<TOutputCopy> copies;
    const std::string failure = FConnection->CopyOutputs(copies);
    TCaptureResult result = failure.empty()
        ? ScreencopyDesktopPicture(CurrentScreenPlaces(), copies, FNativeScale)
        : TCaptureResult::Failed(failure);
    // The shared memory goes back at once; the picture holds its own pixels.
    copies.clear();
    FConnection->ReleaseCopies();
    Done(std::move(result));
}
