#pragma once
// One screen's picture from KWin's ScreenShot2 interface, asked for by its place on the
// desktop (logical pixels), which an X client of XWayland and a Wayland client both know,
// unlike the screen's name: the call hands KWin the write end of
// a pipe and answers with the picture's shape; KWin then writes the raw pixels into the pipe.
#include <functional>
#include <memory>

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

class QDBusPendingCallWatcher;

// The service and interface; the loader asks the session bus for the service.
inline constexpr const char* KWinScreenShotService = "org.kde.KWin.ScreenShot2";

struct TKWinShot {
    QImage Picture; // null where the shot failed
    QString Error; // why, where it failed
};

// The raw pixels as KWin describes them (width, height, stride and QImage::Format in Shape) as
// Format_RGB32, in Bytes' own memory where they are laid out so already; null where Bytes is
// short or the shape is not one of a picture.
QImage KWinRawPicture(QByteArray Bytes, const QVariantMap& Shape);

class TKWinScreenShot final : public QObject {
    Q_OBJECT

public:
    using TShotDone = std::function<void(TKWinShot)>;

    // Asks for the screen at Logical without the cursor, in its native pixels, and calls
    // Done once, from the event loop: with the picture, or with the reason after an error or
    // when the pixels are not complete within TimeoutMs. Done is never called after the shot
    // is destroyed.
    TKWinScreenShot(const QRect& Logical, int TimeoutMs, TShotDone Done);
    ~TKWinScreenShot() override;

    // Done will not be called any more.
    void Cancel();

private:
    void Answered(QDBusPendingCallWatcher& Call);
    void ReadPixels();
    void FinishWhenComplete();
    void Finish(TKWinShot Shot);
    void CloseReadEnd();

    int FReadEnd = -1;
    std::unique_ptr<QSocketNotifier> FReadable;
    QTimer FDeadline;
    QVariantMap FShape; // empty until KWin has answered
    QByteArray FBytes;
    bool FPixelsEnded = false; // KWin closed the pipe
    TShotDone FDone;
};
