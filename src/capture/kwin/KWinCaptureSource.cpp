#include "capture/kwin/KWinCaptureSource.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtDebug>

#include "capture/kwin/KWinPicture.h"
#include "capture/kwin/KWinScreenShot.h"

namespace {

// KWin answers at once; a screen's pixels not complete this long after the call will not be.
constexpr int ShotTimeoutMs = 5000;

} // namespace

TKWinCaptureSource::TKWinCaptureSource(std::unique_ptr<TCaptureSource> Fallback)
    : FFallback(std::move(Fallback))
{
}

TKWinCaptureSource::~TKWinCaptureSource() = default;

void TKWinCaptureSource::Capture(TCaptureDone Done)
{
    FDone = std::move(Done);
    FLayout = CurrentScreenLayout();
    const QList<QScreen*> screens = QGuiApplication::screens();
    DropShots();
    FPictures = QList<QImage>(screens.size());
    FMissing = screens.size();
    if (screens.isEmpty() || screens.size() != FLayout.Monitors.size()) {
        Fall(QStringLiteral("no screens"));
        return;
    }
    for (qsizetype i = 0; i < screens.size(); ++i) {
        FShots.push_back(std::make_unique<TKWinScreenShot>(
            screens[i]->geometry(), ShotTimeoutMs, [this, i](TKWinShot Shot) {
                if (Shot.Picture.isNull())
                    Fall(Shot.Error);
                else
                    ScreenTaken(i, std::move(Shot.Picture));
            }));
    }
}

void TKWinCaptureSource::ScreenTaken(qsizetype Index, QImage Picture)
{
    FPictures[Index] = std::move(Picture);
    if (--FMissing > 0)
        return;
    TCaptureResult result;
    result.Outcome = TCaptureOutcome::coPicture;
    result.Desktop = KWinDesktopPicture(FPictures, FLayout);
    FPictures.clear();
    DropShots();
    TCaptureDone done = std::move(FDone);
    FDone = nullptr;
    done(std::move(result));
}

void TKWinCaptureSource::CancelCapture()
{
    if (!FDone) {
        FFallback->CancelCapture();
        return;
    }
    DropShots();
    FPictures.clear();
    TCaptureDone done = std::move(FDone);
    FDone = nullptr;
    TCaptureResult cancelled;
    cancelled.Outcome = TCaptureOutcome::coCancelled;
    done(std::move(cancelled));
}

// A shot that failed ends them all; the fallback takes the whole picture.
void TKWinCaptureSource::Fall(const QString& Why)
{
    if (!FDone)
        return;
    qInfo().noquote() << "KWin gave no picture (" + Why + "); the fallback takes it";
    DropShots();
    FPictures.clear();
    TCaptureDone done = std::move(FDone);
    FDone = nullptr;
    FFallback->Capture(std::move(done));
}

// A shot that answered is still on the stack: they go once the loop is back, silent until then.
void TKWinCaptureSource::DropShots()
{
    for (std::unique_ptr<TKWinScreenShot>& shot : FShots) {
        shot->Cancel();
        shot.release()->deleteLater();
    }
    FShots.clear();
}
