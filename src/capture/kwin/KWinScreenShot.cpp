#include "capture/kwin/KWinScreenShot.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

namespace {

const QLatin1String ScreenShotPath("/org/kde/KWin/ScreenShot2");
const QLatin1String ScreenShotInterface("org.kde.KWin.ScreenShot2");
constexpr qsizetype ReadChunk = qsizetype(1) << 20;
constexpr int PipeBytes = 1 << 20;
// Room for the pixels KWin announces, up to a picture of several large screens.
constexpr qsizetype ReserveLimit = qsizetype(1) << 30;

uint ShapeValue(const QVariantMap& Shape, const char* Key)
{
    return Shape.value(QLatin1String(Key)).toUInt();
}

} // namespace

QImage KWinRawPicture(QByteArray Bytes, const QVariantMap& Shape)
{
    const uint width = ShapeValue(Shape, "width");
    const uint height = ShapeValue(Shape, "height");
    const uint stride = ShapeValue(Shape, "stride");
    const uint format = ShapeValue(Shape, "format");
    if (width == 0 || height == 0 || format == QImage::Format_Invalid ||
        format >= QImage::NImageFormats)
        return {};
    const QImage::Format layout = QImage::Format(format);
    const int depth = QImage::toPixelFormat(layout).bitsPerPixel();
    if (qint64(stride) * 8 < qint64(width) * depth || qint64(stride) * height > Bytes.size() ||
        stride % 4 != 0)
        return {};
    // 0xAARRGGBB words, opaque, are Format_RGB32's already: the picture keeps KWin's bytes.
    if (layout == QImage::Format_ARGB32_Premultiplied || layout == QImage::Format_ARGB32 ||
        layout == QImage::Format_RGB32) {
        auto* kept = new QByteArray(std::move(Bytes));
        return QImage(
            reinterpret_cast<uchar*>(kept->data()), int(width), int(height), int(stride),
            QImage::Format_RGB32, [](void* Kept) { delete static_cast<QByteArray*>(Kept); }, kept);
    }
    const QImage shared(reinterpret_cast<const uchar*>(Bytes.constData()), int(width), int(height),
                        int(stride), layout);
    // An opaque premultiplied pixel is its own colour: the conversion keeps every value.
    return shared.convertToFormat(QImage::Format_RGB32);
}

TKWinScreenShot::TKWinScreenShot(const QRect& Logical, int TimeoutMs, TShotDone Done)
    : FDone(std::move(Done))
{
    FDeadline.setSingleShot(true);
    connect(&FDeadline, &QTimer::timeout, this, [this] {
        Finish({{}, QStringLiteral("KWin did not hand over the picture in time")});
    });
    FDeadline.start(TimeoutMs);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        QTimer::singleShot(0, this, [this] { Finish({{}, QStringLiteral("No pipe for KWin")}); });
        return;
    }
    FReadEnd = ends[0];
    fcntl(FReadEnd, F_SETFL, fcntl(FReadEnd, F_GETFL) | O_NONBLOCK);
    // A larger pipe wakes KWin's writer and this reader less often; the system's limit may
    // refuse it, and the default works too.
    fcntl(FReadEnd, F_SETPIPE_SZ, PipeBytes);
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(KWinScreenShotService), ScreenShotPath,
                                       ScreenShotInterface, QStringLiteral("CaptureArea"));
    const QVariantMap options{{QStringLiteral("include-cursor"), false},
                              {QStringLiteral("native-resolution"), true}};
    // In its screen's native pixels: KWin takes an area at the largest scale of the screens it
    // touches, here the one screen's own. The message keeps a copy of the write end, and the sent
    // message none: once KWin closes its own, the read end sees the end of the pixels, and never
    // waits on a writer left here.
    call << Logical.x() << Logical.y() << uint(Logical.width()) << uint(Logical.height()) << options
         << QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]));
    close(ends[1]);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, TimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* Call) {
                Call->deleteLater();
                Answered(*Call);
            });
    FReadable = std::make_unique<QSocketNotifier>(FReadEnd, QSocketNotifier::Read);
    connect(FReadable.get(), &QSocketNotifier::activated, this, &TKWinScreenShot::ReadPixels);
}

TKWinScreenShot::~TKWinScreenShot()
{
    CloseReadEnd();
}

void TKWinScreenShot::Cancel()
{
    FDone = nullptr;
    FDeadline.stop();
    CloseReadEnd();
}

void TKWinScreenShot::Answered(QDBusPendingCallWatcher& Call)
{
    const QDBusPendingReply<QVariantMap> reply = Call;
    if (reply.isError()) {
        Finish({{}, reply.error().message()});
        return;
    }
    FShape = reply.value();
    FBytes.reserve(std::min(qsizetype(ShapeValue(FShape, "stride")) * ShapeValue(FShape, "height"),
                            ReserveLimit));
    // The pixels may all have come before the answer.
    ReadPixels();
    FinishWhenComplete();
}

void TKWinScreenShot::ReadPixels()
{
    if (FReadEnd < 0)
        return;
    for (;;) {
        const qsizetype had = FBytes.size();
        FBytes.resize(had + ReadChunk);
        const ssize_t got = read(FReadEnd, FBytes.data() + had, size_t(ReadChunk));
        FBytes.resize(had + std::max<ssize_t>(got, 0));
        if (got > 0)
            continue;
        if (got < 0 && (errno == EINTR))
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        break; // the end of the pixels, or an error
    }
    CloseReadEnd();
    FPixelsEnded = true;
    FinishWhenComplete();
}

void TKWinScreenShot::FinishWhenComplete()
{
    if (FPixelsEnded && !FShape.isEmpty())
        Finish({KWinRawPicture(std::move(FBytes), FShape),
                QStringLiteral("KWin's picture is not complete")});
}

void TKWinScreenShot::Finish(TKWinShot Shot)
{
    if (!FDone)
        return;
    if (!Shot.Picture.isNull())
        Shot.Error.clear();
    FDeadline.stop();
    CloseReadEnd();
    TShotDone done = std::move(FDone);
    FDone = nullptr;
    done(std::move(Shot));
}

void TKWinScreenShot::CloseReadEnd()
{
    FReadable.reset();
    if (FReadEnd >= 0) {
        close(FReadEnd);
        FReadEnd = -1;
    }
}
