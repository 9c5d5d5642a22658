#pragma once
// The picture through the desktop portal, for Wayland and for X clients of a Wayland desktop:
// Screenshot without user interaction gives the picture; where the desktop cannot give one,
// its own PickColor gives a single colour instead.
#include <memory>

#include "capture/CaptureSource.h"

class TPortalRequest;

class TPortalCaptureSource final : public TCaptureSource {
public:
    TPortalCaptureSource();
    ~TPortalCaptureSource() override;

    // Answers from the event loop, once the portal has.
    void Capture(TCaptureDone Done) override;
    bool AnswersAtOnce() const override { return false; }

private:
    void Screenshot();
    void PickColor();
    void DropRequest();
    void Finish(TCaptureResult Result);

    TCaptureDone FDone;
    std::unique_ptr<TPortalRequest> FRequest;
};

// The picture file the portal names in Uri (file://), decoded; the file is removed afterwards
// when it lies in the user's own folders, where the portal wrote it for this one request.
// Failed with a reason when it cannot be read.
TCaptureResult ReadPortalPicture(const QString& Uri);
