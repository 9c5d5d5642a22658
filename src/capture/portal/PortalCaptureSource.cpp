/*
 * Asks the desktop portal for a screenshot and turns what comes back into one capture result.
 * Capture stores the callback and sends the request, and a timer asks again until an answer
 * arrives. That answer leads to the picture file, to the portal's colour pick or to a lookup of
 * the stored permission, which only decides the wording of the failure. Each of these ends in
 * Finish, which stops the timer, closes what is still open and hands the result to the callback.
 * The steps run from the event loop and share the callback, the request list and the timer.
 */
#include "capture/portal/PortalCaptureSource.h"

#include <algorithm>

#include <QBuffer>
#include <QDBusArgument>
#include <QImageReader>

#include "capture/portal/PortalPermission.h"
#include "capture/portal/PortalPicture.h"
#include "capture/portal/PortalPictureFile.h"
#include "capture/portal/PortalRequest.h"

namespace {

const QLatin1String ScreenshotInterface("org.freedesktop.portal.Screenshot");
// A picture of several large screens, decoded at most this large.
constexpr int PictureLimitMegabytes = 1024;
// A PNG of that picture is smaller still.
constexpr qint64 FileLimitBytes = qint64(PictureLimitMegabytes) << 20;
// Two requests may be waiting at once: the one asked again and the one before it.
constexpr size_t RequestsKept = 2;

std::string Reason(const char* What, const QString& Detail)
{
    return Detail.isEmpty() ? std::string(What)
                            : std::string(What) + " (" + Detail.toStdString() + ")";
}

// What is known of why a desktop's portal ends a screenshot with Code and no picture.
std::string NoPicture(uint Code)
{
    std::string text = "The desktop could not take its picture: its portal ended the request "
                       "with response " +
        std::to_string(Code) + " and no picture.";
    // The variable may hold several names split by colons, so KDE is searched for inside it, not
    // compared with the whole.
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("KDE")))
        text += " KDE's portal does so when the Pictures folder is missing or KWin does not "
                "composite with OpenGL.";
    return text;
}

std::string Refused()
{
    return std::string("The desktop refused Tavrin its picture: screenshots are denied to "
                       "programs outside a sandbox. To allow them, run: ") +
        ScreenshotPermissionCommand();
}

// PickColor's colour: three doubles from 0 to 1.
bool ReadPickedColor(const QVariantMap& Results, TColor& Color)
{
    const QVariant value = Results.value(QStringLiteral("color"));
    // The colour comes as a D-Bus structure, which Qt hands over still packed in a QDBusArgument.
    // A missing or otherwise typed value ends here, with Color untouched.
    if (!value.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument argument = value.value<QDBusArgument>();
    double channels[3] = {};
    argument.beginStructure();
    argument >> channels[0] >> channels[1] >> channels[2];
    argument.endStructure();
    // A channel slightly out of range is brought back to its end: 1.02 becomes 1 and -0.1 becomes
    // 0.
    for (double& channel : channels)
        channel = std::clamp(channel, 0.0, 1.0);
    Color = RGBIntToColor(RGBToRGBInt(TColorRGB{channels[0], channels[1], channels[2]}));
    return true;
}

TCaptureResult Cancelled()
{
    TCaptureResult result;
    result.Outcome = TCaptureOutcome::coCancelled;
    return result;
}

} // namespace

TCaptureResult ReadPortalPicture(const QString& Uri)
{
    return ReadPortalPicture(Uri, TPortalFilePlaces::OfThisUser());
}

TCaptureResult ReadPortalPicture(const QString& Uri, const TPortalFilePlaces& Places)
{
    const QList<TScreenGeometry> screens = CurrentScreenGeometries();
    const qint64 mostPixels = MostPortalPicturePixels(screens);
    QImage picture;
    QString decodeError;
    const QString fileError =
        ReadPortalFile(Uri, FileLimitBytes, Places, [&](const QByteArray& Bytes) {
            QBuffer buffer;
            buffer.setData(Bytes);
            QImageReader reader(&buffer);
            // A header that claims more than the screens can show is not decoded at all.
            const QSize claimed = reader.size();
            // The product is taken in 64 bits, as two int sides can overflow an int. A format that
            // cannot tell its size before decoding gives an invalid size and is left to the
            // allocation limit below.
            if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > mostPixels) {
                decodeError = QStringLiteral("it claims %1x%2 pixels, more than the screens show")
                                  .arg(claimed.width())
                                  .arg(claimed.height());
                return false;
            }
            // Four bytes a pixel, in megabytes, with one added for the part the shift drops. One
            // 3840x2160 screen at ratio 1 allows 11520 * 6480 = 74649600 pixels, which is
            // 298598400 bytes: 284 after the shift, so the limit is 285.
            reader.setAllocationLimit(
                int(std::min<qint64>(PictureLimitMegabytes, (mostPixels * 4 >> 20) + 1)));
            picture = reader.read();
            decodeError = reader.errorString();
            // True lets ReadPortalFile remove the file where its place allows that; after false
            // the file stays.
            return !picture.isNull();
        });
    if (!fileError.isEmpty())
        return TCaptureResult::Failed(Reason("The desktop portal's picture cannot be read",
                                             fileError + QStringLiteral(": ") + Uri));
    // A file that was read but not decoded leaves fileError empty, so the null picture is what
    // tells of it, with the reason in decodeError.
    if (picture.isNull())
        return TCaptureResult::Failed(
            Reason("The desktop portal's picture cannot be read", decodeError));
    TCaptureResult result;
    result.Outcome = TCaptureOutcome::coPicture;
    result.Desktop = PortalDesktopPicture(picture, screens);
    return result;
}

TPortalCaptureSource::TPortalCaptureSource(std::chrono::milliseconds FirstPatience,
                                           std::chrono::milliseconds Patience)
    : FPatience(Patience)
{
    FAskAgain.setSingleShot(true);
    FAskAgain.setInterval(FirstPatience);
    // The timer is also the context object, so the connection ends with it and the lambda cannot
    // run on a destroyed source.
    QObject::connect(&FAskAgain, &QTimer::timeout, &FAskAgain, [this] {
        // Starting with a value replaces the timer's interval. With the default waits, a source's
        // first capture asks at 0 s, 26 s, 28 s, 30 s and so on until something answers.
        FAskAgain.start(FPatience);
        AskForScreenshot();
    });
}

TPortalCaptureSource::~TPortalCaptureSource()
{
    // The callback is not called from here: closing a request drops its handler, and a lookup
    // still under way ends with its member.
    CloseRequests();
}

void TPortalCaptureSource::Capture(TCaptureDone Done)
{
    FDone = std::move(Done);
    FAskAgain.start();
    AskForScreenshot();
}

void TPortalCaptureSource::CancelCapture()
{
    // With no capture waiting there is no callback, and a cancel that comes after the answer does
    // nothing.
    if (FDone)
        Finish(Cancelled());
}

void TPortalCaptureSource::AskForScreenshot()
{
    // At the third ask the first request is closed and the second stays beside the new one. Close
    // comes first so that the old request can no longer answer; release leaves an empty slot,
    // which erase then removes.
    if (FRequests.size() >= RequestsKept) {
        FRequests.front()->Close();
        FRequests.front().release()->deleteLater();
        FRequests.erase(FRequests.begin());
    }
    FRequests.push_back(std::make_unique<TPortalRequest>(
        ScreenshotInterface, QStringLiteral("Screenshot"),
        QVariantMap{{QStringLiteral("interactive"), false}},
        [this](const TPortalAnswer& Answer) { ScreenshotAnswered(Answer); }));
}

void TPortalCaptureSource::ScreenshotAnswered(const TPortalAnswer& Answer)
{
    // The first answer from either kept request settles the matter, so the timer and the other
    // request must not bring a second one. The request now answering is closed too, but is deleted
    // only from the loop, as its code is still running.
    FAskAgain.stop();
    CloseRequests();
    // This test must come before the one for Reached: a missing method is also an answer with
    // Reached false, and would otherwise end as a plain failure.
    if (PortalLacksMethod(Answer)) {
        // No screenshot to be had here: the desktop's own colour pick is the last resort.
        PickColor();
    } else if (!Answer.Reached) {
        Finish(
            TCaptureResult::Failed(Reason("The desktop portal cannot be reached", Answer.Error)));
    } else if (Answer.Code == PortalSuccess) {
        // An answer without a uri gives an empty text here, which ReadPortalPicture turns into a
        // failure.
        Finish(ReadPortalPicture(Answer.Results.value(QStringLiteral("uri")).toString()));
    } else if (Answer.Code == PortalOtherEnd) {
        ExplainOtherEnd();
    } else {
        // Nothing was shown to the user that the user could have cancelled.
        Finish(TCaptureResult::Failed(NoPicture(Answer.Code)));
    }
}

// The portal answers a refusal by the user, now or stored from before, as it answers a
// failure: the permission store tells them apart.
void TPortalCaptureSource::ExplainOtherEnd()
{
    // The lookup lives in a member because destroying it silences its callback. FDone is still set
    // meanwhile, so CancelCapture can end the wait. Only spDenied gives the refusal text; an
    // unknown or allowed permission gives the general one.
    FPermissionLookup = LookUpScreenshotPermission([this](TScreenshotPermission Permission) {
        Finish(TCaptureResult::Failed(
            Permission == TScreenshotPermission::spDenied ? Refused() : NoPicture(PortalOtherEnd)));
    });
}

// Called after ScreenshotAnswered has stopped the timer and emptied the list, so this is the only
// request and is not asked again, however long the user takes to pick.
void TPortalCaptureSource::PickColor()
{
    FRequests.push_back(std::make_unique<TPortalRequest>(
        ScreenshotInterface, QStringLiteral("PickColor"), QVariantMap(),
        [this](const TPortalAnswer& Answer) {
            TCaptureResult result;
            if (Answer.Reached && Answer.Code == PortalSuccess &&
                ReadPickedColor(Answer.Results, result.Color)) {
                result.Outcome = TCaptureOutcome::coColor;
            } else if (Answer.Reached && Answer.Code == PortalCancelled) {
                // Unlike the screenshot, the pick is shown to the user, so this code counts as a
                // real cancel.
                result.Outcome = TCaptureOutcome::coCancelled;
            } else {
                // Error is empty when the portal did answer but with another code or without a
                // readable colour; the message then carries no detail in brackets.
                result = TCaptureResult::Failed(Reason(
                    "The desktop can be read neither by a picture nor by its own colour pick",
                    Answer.Error));
            }
            Finish(std::move(result));
        }));
}

// A request that answered may still be on the stack: each goes once the loop is back.
void TPortalCaptureSource::CloseRequests()
{
    // Close drops the handler, so a request waiting for its deletion can no longer call back into
    // this source.
    for (std::unique_ptr<TPortalRequest>& request : FRequests) {
        request->Close();
        request.release()->deleteLater();
    }
    FRequests.clear();
}

void TPortalCaptureSource::Finish(TCaptureResult Result)
{
    FAskAgain.stop();
    CloseRequests();
    // This may run inside the lookup's own callback, so the object is left for the loop to delete.
    // After release the member is null and the next capture starts without a lookup.
    if (FPermissionLookup != nullptr)
        FPermissionLookup.release()->deleteLater();
    // The callback is taken out and the member emptied before the call, which must stay the last
    // step: the callback may start another capture or destroy this source, and nothing of the
    // source is touched afterwards.
    TCaptureDone done = std::move(FDone);
    FDone = nullptr;
    if (done)
        done(std::move(Result));
}
