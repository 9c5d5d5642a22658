#pragma once
// The picture through the desktop portal, for Wayland and for X clients of a Wayland desktop:
// Screenshot without user interaction gives the picture; where the portal offers no
// screenshot at all, its own PickColor gives a single colour instead.
#include <chrono>
#include <memory>
#include <vector>

#include <QTimer>

#include "capture/CaptureSource.h"

class TPortalRequest;
struct TPortalAnswer;
struct TPortalFilePlaces;

class TPortalCaptureSource final : public TCaptureSource {
public:
    // The portal's frontend waits 25 s (D-Bus's default) on the desktop's consent dialog and
    // then drops the request without a word, while the dialog stays up and the user's answer
    // to it is lost. A request unanswered after FirstPatience is therefore asked again, and
    // again every Patience, the one before kept for a slow answer: while the old dialog is up
    // the new requests fail quietly, and once it is gone the next one shows a fresh dialog.
    static constexpr std::chrono::milliseconds DefaultFirstPatience{26000};
    static constexpr std::chrono::milliseconds DefaultPatience{2000};

    explicit TPortalCaptureSource(std::chrono::milliseconds FirstPatience = DefaultFirstPatience,
                                  std::chrono::milliseconds Patience = DefaultPatience);
    ~TPortalCaptureSource() override;
    TPortalCaptureSource(const TPortalCaptureSource&) = delete;
    TPortalCaptureSource& operator=(const TPortalCaptureSource&) = delete;

    // Answers from the event loop, once the portal has; never gives up on its own.
    void Capture(TCaptureDone Done) override;
    // Closes the portal's requests (Request.Close) and answers coCancelled.
    void CancelCapture() override;
    bool AnswersAtOnce() const override { return false; }

private:
    void AskForScreenshot();
    void ScreenshotAnswered(const TPortalAnswer& Answer);
    void ExplainOtherEnd();
    void PickColor();
    void CloseRequests();
    void Finish(TCaptureResult Result);

    std::chrono::milliseconds FPatience;
    TCaptureDone FDone;
    // The requests that may still answer, the newest last.
    std::vector<std::unique_ptr<TPortalRequest>> FRequests;
    QTimer FAskAgain;
    std::unique_ptr<QObject> FPermissionLookup;
};

// The picture file the portal names in Uri (file://), decoded; the file is removed afterwards
// when it lies in one of the places where the portals write (TPortalFilePlaces::OfThisUser).
// Failed with a reason when it cannot be read.
TCaptureResult ReadPortalPicture(const QString& Uri);
TCaptureResult ReadPortalPicture(const QString& Uri, const TPortalFilePlaces& Places);
