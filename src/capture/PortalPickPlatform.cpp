/*
 * Takes the desktop's picture through the screenshot portal over D-Bus and falls back to the
 * portal's own colour pick. A capture stores its callback in FDone and starts a request, whose
 * lambda receives the answer. That lambda either ends in Finish(), which hands over the result, or
 * moves on to PickColor(), whose answer ends there too. FRequest holds the request under way and
 * must be let go before the next one is stored. Pointer access and the wait after hiding depend on
 * FOnX11, as a Wayland client can neither read nor move the pointer freely.
 */
#include "capture/PortalPickPlatform.h"

#include <algorithm>
#include <thread>

#include <QDBusArgument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

#include "capture/PointerPosition.h"
#include "capture/PortalPicture.h"
#include "capture/PortalRequest.h"
#include "capture/WindowTransitions.h"

namespace {

const QLatin1String ScreenshotInterface("org.freedesktop.portal.Screenshot");
// Screenshot never asks the user here, so a portal silent this long will not answer.
constexpr int ScreenshotTimeoutMs = 20000;
// A picture of several large screens, decoded at most this large.
constexpr int PictureLimitMegabytes = 1024;

bool LiesIn(const QString& File, const QString& Folder)
{
    if (Folder.isEmpty())
        return false;
    // Canonical paths resolve symbolic links and "..", and are empty for what does not exist. The
    // added slash keeps "/home/me2/a.png" from counting as inside "/home/me".
    const QString folder = QDir(Folder).canonicalPath();
    return !folder.isEmpty() &&
        QFileInfo(File).canonicalFilePath().startsWith(folder + QLatin1Char('/'));
}

bool InUsersFolders(const QString& File)
{
    return LiesIn(File, QDir::homePath()) ||
        LiesIn(File, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

std::string Reason(const char* What, const QString& Detail)
{
    return Detail.isEmpty() ? std::string(What)
                            : std::string(What) + " (" + Detail.toStdString() + ")";
}

// PickColor's colour: three doubles from 0 to 1.
bool ReadPickedColor(const QVariantMap& Results, TColor& Color)
{
    const QVariant value = Results.value(QStringLiteral("color"));
    // The structure arrives still packed as a QDBusArgument; a missing "color" fails this test
    // too.
    if (!value.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument argument = value.value<QDBusArgument>();
    double channels[3] = {};
    argument.beginStructure();
    argument >> channels[0] >> channels[1] >> channels[2];
    argument.endStructure();
    for (double& channel : channels)
        channel = std::clamp(channel, 0.0, 1.0);
    Color = RGBIntToColor(RGBToRGBInt(TColorRGB{channels[0], channels[1], channels[2]}));
    return true;
}

} // namespace

TCaptureResult ReadPortalPicture(const QString& Uri)
{
    const QUrl url(Uri);
    if (!url.isLocalFile())
        return TCaptureResult::Failed(Reason("The desktop portal gave no picture file", Uri));
    const QString file = url.toLocalFile();
    QImageReader reader(file);
    reader.setAllocationLimit(PictureLimitMegabytes);
    const QImage picture = reader.read();
    // Removed only after the read, and before the check for failure, so that an unreadable picture
    // in these folders goes too. Files elsewhere are left alone.
    if (InUsersFolders(file))
        QFile::remove(file);
    if (picture.isNull())
        return TCaptureResult::Failed(
            Reason("The desktop portal's picture cannot be read", reader.errorString()));
    TCaptureResult result;
    result.Outcome = TCaptureOutcome::coPicture;
    result.Desktop = PortalDesktopPicture(picture, CurrentScreenGeometries());
    return result;
}

TPortalPickPlatform::TPortalPickPlatform()
    : FOnX11(QGuiApplication::platformName() == QLatin1String("xcb"))
{
}

TPortalPickPlatform::~TPortalPickPlatform() = default;

void TPortalPickPlatform::CaptureDesktop(TCaptureDone Done)
{
    FDone = std::move(Done);
    Screenshot();
}

void TPortalPickPlatform::Screenshot()
{
    QVariantMap options{{QStringLiteral("interactive"), false}};
    FRequest = std::make_unique<TPortalRequest>(
        ScreenshotInterface, QStringLiteral("Screenshot"), options, ScreenshotTimeoutMs,
        [this](const TPortalAnswer& Answer) {
            if (Answer.Reached && Answer.Code == PortalSuccess) {
                Finish(ReadPortalPicture(Answer.Results.value(QStringLiteral("uri")).toString()));
            } else if (Answer.Reached && Answer.Code == PortalCancelled) {
                // A refusal ends the capture as a failure with no colour pick after it; only other
                // errors lead there.
                Finish(TCaptureResult::Failed(
                    "The desktop did not allow Tavrin to take its picture."));
            } else {
                // No screenshot to be had: the desktop's own colour pick is the last resort.
                DropRequest();
                // The old request has to be out of FRequest by now: storing the new one would
                // otherwise destroy it while its callback runs.
                PickColor();
            }
        });
}

void TPortalPickPlatform::PickColor()
{
    FRequest = std::make_unique<TPortalRequest>(
        ScreenshotInterface, QStringLiteral("PickColor"), QVariantMap(), 0,
        [this](const TPortalAnswer& Answer) {
            TCaptureResult result;
            // A success whose colour cannot be read falls through to the failure below.
            if (Answer.Reached && Answer.Code == PortalSuccess &&
                ReadPickedColor(Answer.Results, result.Color)) {
                result.Outcome = TCaptureOutcome::coColor;
            } else if (Answer.Reached && Answer.Code == PortalCancelled) {
                result.Outcome = TCaptureOutcome::coCancelled;
            } else {
                result = TCaptureResult::Failed(Reason(
                    "The desktop can be read neither by a picture nor by its own colour pick",
                    Answer.Error));
            }
            Finish(std::move(result));
        });
}

// The request that answered is still on the stack: it goes once the loop is back.
void TPortalPickPlatform::DropRequest()
{
    FRequest.release()->deleteLater();
}

void TPortalPickPlatform::Finish(TCaptureResult Result)
{
    // Both members are emptied before done runs, so done can start a new capture that fills them
    // again.
    DropRequest();
    TCaptureDone done = std::move(FDone);
    FDone = nullptr;
    done(std::move(Result));
}

std::optional<QPoint> TPortalPickPlatform::PointerPosition() const
{
    if (!FOnX11)
        return std::nullopt;
    return DevicePointerPosition();
}

bool TPortalPickPlatform::MovePointer(QPoint Device)
{
    // The test comes first, so no warp is tried off X11.
    return FOnX11 && WarpPointer(Device);
}

bool TPortalPickPlatform::OneWindowPerScreen() const
{
    return !FOnX11;
}

// The leading :: reaches the free function; without it the member would call itself without end.
void TPortalPickPlatform::SetTransitionsDisabled(QWindow& Window, bool Disabled)
{
    ::SetTransitionsDisabled(Window, Disabled);
}

void TPortalPickPlatform::BroadcastRepaint(QWindow& HiddenWindow)
{
    if (FOnX11) {
        ::BroadcastRepaint(HiddenWindow);
        return;
    }
    // A Wayland compositor drops the hidden surface from its next frame; two frames' time lets
    // it draw that frame before the portal copies the screen.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QScreen* screen = HiddenWindow.screen();
    // A missing screen or a rate of 1 or less counts as 60 Hz. Two frames then take 2e6 / 60 =
    // 33333 microseconds, and 13888 at 144 Hz.
    const qreal rate = screen != nullptr && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    std::this_thread::sleep_for(std::chrono::microseconds(qint64(2e6 / rate)));
}
