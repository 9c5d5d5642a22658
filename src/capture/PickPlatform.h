#pragma once
// A pick's platform: a capture source paired with the window system the picker runs on. The
// program's loader makes the pair for its run; tests pair a fixed picture with Qt's pointer.
#include <chrono>
#include <memory>
#include <optional>

#include "capture/CaptureSource.h"
#include "capture/WindowSystem.h"

class TPickPlatform final {
public:
    TPickPlatform(std::unique_ptr<TCaptureSource> Source,
                  std::unique_ptr<TWindowSystem> WindowSystem);
    ~TPickPlatform();
    TPickPlatform(const TPickPlatform&) = delete;
    TPickPlatform& operator=(const TPickPlatform&) = delete;

    TCaptureSource& Source() { return *FSource; }
    TWindowSystem& WindowSystem() { return *FWindowSystem; }
    const TWindowSystem& WindowSystem() const { return *FWindowSystem; }

    // Waits until HiddenWindow is off the screen and the desktop has repainted; where the
    // source answers at once, it takes the picture while the screen is quiet during that wait,
    // and the capture asked for right after gets that picture when nothing was drawn since.
    void WaitAfterHiding(QWindow& HiddenWindow);

    // The picture of the desktop as it is now; see TCaptureSource::Capture.
    void CaptureDesktop(TCaptureSource::TCaptureDone Done);

private:
    using TClock = std::chrono::steady_clock;

    std::unique_ptr<TCaptureSource> FSource;
    std::unique_ptr<TWindowSystem> FWindowSystem;
    // The picture taken while WaitAfterHiding waited, after which nothing was drawn, and when
    // the wait ended.
    std::optional<TCaptureResult> FSettled;
    TClock::time_point FSettledAt;
};

// Captures through Platform, or Source alone, and waits for the answer in a local event loop,
// for callers with nothing else to do meanwhile (the desktop portal answers from the loop).
TCaptureResult CaptureAndWait(TPickPlatform& Platform);
TCaptureResult CaptureAndWait(TCaptureSource& Source);
// The answer of Capture, which hands it to the callback it gets, waited for the same way.
TCaptureResult WaitForCapture(const std::function<void(TCaptureSource::TCaptureDone)>& Capture);
