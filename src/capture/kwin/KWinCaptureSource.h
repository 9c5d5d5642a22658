#pragma once
// The picture through KWin's own screenshot interface, one screen at a time in its native
// pixels and without the cursor. KWin grants the interface only to programs whose installed
// desktop file names it; where it refuses, or fails, the fallback source takes the picture.
#include <memory>
#include <vector>

#include <QImage>
#include <QList>

#include "capture/CaptureSource.h"

class TKWinScreenShot;

class TKWinCaptureSource final : public TCaptureSource {
public:
    explicit TKWinCaptureSource(std::unique_ptr<TCaptureSource> Fallback);
    ~TKWinCaptureSource() override;

    // Answers from the event loop, once KWin (or the fallback) has.
    void Capture(TCaptureDone Done) override;
    // Ends KWin's shots, or the fallback's capture where that took over.
    void CancelCapture() override;
    bool AnswersAtOnce() const override { return false; }

private:
    void ScreenTaken(qsizetype Index, QImage Picture);
    void Fall(const QString& Why);
    void DropShots();

    std::unique_ptr<TCaptureSource> FFallback;
    TCaptureDone FDone;
    TScreenLayout FLayout;
    std::vector<std::unique_ptr<TKWinScreenShot>> FShots;
    QList<QImage> FPictures;
    qsizetype FMissing = 0;
};
