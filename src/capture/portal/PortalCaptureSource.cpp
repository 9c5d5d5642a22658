#include "capture/portal/PortalCaptureSource.h"

#include <algorithm>

#include <QDBusArgument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QUrl>

#include "capture/portal/PortalPicture.h"
#include "capture/portal/PortalRequest.h"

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

TPortalCaptureSource::TPortalCaptureSource() = default;

TPortalCaptureSource::~TPortalCaptureSource() = default;

void TPortalCaptureSource::Capture(TCaptureDone Done)
{
    FDone = std::move(Done);
    Screenshot();
}

void TPortalCaptureSource::Screenshot()
{
    QVariantMap options{{QStringLiteral("interactive"), false}};
    FRequest = std::make_unique<TPortalRequest>(
        ScreenshotInterface, QStringLiteral("Screenshot"), options, ScreenshotTimeoutMs,
        [this](const TPortalAnswer& Answer) {
            if (Answer.Reached && Answer.Code == PortalSuccess) {
                Finish(ReadPortalPicture(Answer.Results.value(QStringLiteral("uri")).toString()));
            } else if (Answer.Reached && Answer.Code == PortalCancelled) {
                Finish(TCaptureResult::Failed(
                    "The desktop did not allow Tavrin to take its picture."));
            } else {
                // No screenshot to be had: the desktop's own colour pick is the last resort.
                DropRequest();
                PickColor();
            }
        });
}

void TPortalCaptureSource::PickColor()
{
    FRequest = std::make_unique<TPortalRequest>(
        ScreenshotInterface, QStringLiteral("PickColor"), QVariantMap(), 0,
        [this](const TPortalAnswer& Answer) {
            TCaptureResult result;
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
void TPortalCaptureSource::DropRequest()
{
    FRequest.release()->deleteLater();
}

void TPortalCaptureSource::Finish(TCaptureResult Result)
{
    DropRequest();
    TCaptureDone done = std::move(FDone);
    FDone = nullptr;
    done(std::move(Result));
}
