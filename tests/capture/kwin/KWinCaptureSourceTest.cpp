// The KWin capture source against a KWin screenshot service of the test's own on a private
// session bus: what it asks for, the raw pixels it reads from the pipe, and the ends a real
// KWin gives only when something is wrong (a refusal, a pipe never written or cut short).
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include "capture/FixedCaptureSource.h"
#include "capture/PickPlatform.h"
#include "capture/kwin/KWinCaptureSource.h"
#include "capture/kwin/KWinPicture.h"
#include "capture/kwin/KWinScreenShot.h"
#include "support/PrivateSessionBus.h"

namespace {

const QString KWinPath = QStringLiteral("/org/kde/KWin/ScreenShot2");

// How the test's KWin answers CaptureArea.
enum class TKWinAnswer { kaPixels, kaRefusal, kaSilentPipe, kaShortPipe };

// A picture whose every pixel differs, premultiplied as KWin's are, in rows padded past their
// width as KWin may hand them over.
QImage KnownPicture(QSize Size)
{
    // qRgb sets alpha to 255, so premultiplied and plain colour values are the same and converting
    // to RGB32 later does not change them.
    QImage picture(Size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < Size.height(); ++y)
        for (int x = 0; x < Size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    return picture;
}

// Stands in for KWin on the bus: it records what was asked, replies by hand and then feeds the
// pipe as Answer says. Answer has to be set before the request is made.
class TTestKWin final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.ScreenShot2")

public:
    TKWinAnswer Answer = TKWinAnswer::kaPixels;
    QList<QRect> Areas;
    QVariantMap AskedOptions;
    int HeldPipe = -1; // the write end a silent KWin keeps

    ~TTestKWin() override
    {
        if (HeldPipe >= 0)
            close(HeldPipe);
    }

    // A jthread joins when it is destroyed, so the object does not go away while a writer is still
    // running.
    std::vector<std::jthread> Writers;

public Q_SLOTS:
    QVariantMap CaptureArea(int X, int Y, uint Width, uint Height, const QVariantMap& Options,
                            const QDBusUnixFileDescriptor& Pipe, const QDBusMessage& Message)
    {
        Areas.append(QRect(X, Y, int(Width), int(Height)));
        AskedOptions = Options;
        // Turns off the automatic reply, so the maps returned from this slot are not sent and the
        // answer is the message sent explicitly below.
        Message.setDelayedReply(true);
        // A refusal is a D-Bus error alone; the pipe is left untouched.
        if (Answer == TKWinAnswer::kaRefusal) {
            QDBusConnection::sessionBus().send(Message.createErrorReply(
                QStringLiteral("org.kde.KWin.ScreenShot2.Error.NoAuthorized"),
                QStringLiteral("The process is not authorized to take a screenshot")));
            return {};
        }
        const QImage picture = KnownPicture(QSize(int(Width), int(Height)));
        // Eight bytes of padding follow each row, so a reader that assumes width times four slips
        // further with every row. At a width of 16 the rows hold 64 bytes and lie 72 apart.
        const qsizetype stride = picture.bytesPerLine() + 8;
        QVariantMap shape{{QStringLiteral("type"), QStringLiteral("raw")},
                          {QStringLiteral("format"), uint(picture.format())},
                          {QStringLiteral("width"), Width},
                          {QStringLiteral("height"), Height},
                          {QStringLiteral("stride"), uint(stride)}};
        // The shape goes out before any pixel, so the reader knows the stride and height while the
        // pipe is still filling.
        QDBusConnection::sessionBus().send(Message.createReply(QVariant(shape)));
        // Pipe closes its own descriptor when it is destroyed, but writing goes on after this slot
        // has returned, so a duplicate is needed.
        const int pipe = dup(Pipe.fileDescriptor());
        if (Answer == TKWinAnswer::kaSilentPipe) {
            // Keeping the write end open means that the reader gets neither data nor an end of
            // file, and only its deadline can end the wait.
            HeldPipe = pipe;
            return {};
        }
        QByteArray bytes(stride * picture.height(), '\0');
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(bytes.data() + y * stride, picture.constScanLine(y),
                        size_t(picture.bytesPerLine()));
        // Drops the last row while the announced shape still includes it. For 16x8 pixels 504 of
        // 576 bytes are written.
        if (Answer == TKWinAnswer::kaShortPipe)
            bytes.chop(stride);
        // The pixels come after the answer from a thread of their own, as from KWin's writer:
        // more than a pipe holds, read by this thread's event loop.
        Writers.emplace_back([pipe, bytes] {
            for (qsizetype done = 0; done < bytes.size();) {
                // A write to a pipe may take only part of the data, so the loop continues from the
                // count reached so far.
                const ssize_t wrote =
                    write(pipe, bytes.constData() + done, size_t(bytes.size() - done));
                if (wrote <= 0)
                    break;
                done += wrote;
            }
            // Closing the duplicate lets the reader see the end of the data; for the short pipe
            // that comes one row early.
            close(pipe);
        });
        return {};
    }
};

// The bus is started once for the whole suite, while the service is registered afresh for each
// test.
class KWinCaptureSource : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QDBusConnection::sessionBus() connects on its first use, so the private bus is started
        // before SetUp asks for it.
        Bus = new TPrivateSessionBus;
        ASSERT_NO_FATAL_FAILURE(Bus->Start());
    }

    static void TearDownTestSuite() { delete Bus; }

    void SetUp() override
    {
        // The object is registered before the service name, so a caller that finds the name also
        // finds CaptureArea behind it. TearDown goes in the reverse order.
        ASSERT_TRUE(QDBusConnection::sessionBus().registerObject(KWinPath, &KWin,
                                                                 QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(
            QDBusConnection::sessionBus().registerService(QLatin1String(KWinScreenShotService)));
    }

    void TearDown() override
    {
        QDBusConnection::sessionBus().unregisterService(QLatin1String(KWinScreenShotService));
        QDBusConnection::sessionBus().unregisterObject(KWinPath);
    }

    static TPrivateSessionBus* Bus;
    // A new object for each test, so Areas starts empty and Answer starts as kaPixels.
    TTestKWin KWin;
};

TPrivateSessionBus* KWinCaptureSource::Bus = nullptr;

TEST_F(KWinCaptureSource, TakesEachScreenInItsNativePixelsWithoutTheCursor)
{
    auto fallback = std::make_unique<TFixedCaptureSource>(QImage(2, 2, QImage::Format_RGB32));
    // The reference is taken before ownership moves into the source; moving the pointer leaves the
    // object where it is.
    const TFixedCaptureSource& unused = *fallback;
    TKWinCaptureSource source(std::move(fallback));
    const TCaptureResult result = CaptureAndWait(source);

    ASSERT_EQ(int(result.Outcome), int(TCaptureOutcome::coPicture)) << result.Message;
    EXPECT_EQ(unused.Captures(), 0);
    const QScreen& screen = *QGuiApplication::primaryScreen();
    // Comparing the whole list also proves that there was just one request, so the test counts on
    // a platform with a single screen.
    EXPECT_EQ(KWin.Areas, QList<QRect>{screen.geometry()});
    EXPECT_EQ(KWin.AskedOptions.value(QStringLiteral("include-cursor")), QVariant(false));
    EXPECT_EQ(KWin.AskedOptions.value(QStringLiteral("native-resolution")), QVariant(true));
    const QImage* picture = result.Desktop.Picture->InMemory();
    ASSERT_NE(picture, nullptr);
    // The service sends premultiplied ARGB and the source hands over RGB32, so the expected
    // picture is converted before comparing.
    const QImage expected =
        KnownPicture(screen.geometry().size()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(*picture, expected);
    // Nothing had to be scaled, because the picture has exactly its screen's size.
    EXPECT_TRUE(result.Desktop.Filtered.isEmpty());
}

TEST_F(KWinCaptureSource, WhereKWinRefusesTheFallbackTakesThePicture)
{
    KWin.Answer = TKWinAnswer::kaRefusal;
    QImage fixed(4, 3, QImage::Format_RGB32);
    fixed.fill(qRgb(1, 2, 3));
    auto fallback = std::make_unique<TFixedCaptureSource>(fixed);
    const TFixedCaptureSource& used = *fallback;
    TKWinCaptureSource source(std::move(fallback));
    const TCaptureResult result = CaptureAndWait(source);

    ASSERT_EQ(int(result.Outcome), int(TCaptureOutcome::coPicture)) << result.Message;
    // The count shows that the fallback was asked once, and the comparison below that its picture
    // came through unchanged.
    EXPECT_EQ(used.Captures(), 1);
    EXPECT_EQ(*result.Desktop.Picture->InMemory(), fixed);
}

// A pipe that is never written, or ends before the last row, fails the shot by its deadline
// instead of hanging or handing over a partial picture.
TEST_F(KWinCaptureSource, AShotWithoutItsWholePixelsFailsInTime)
{
    for (const TKWinAnswer answer : {TKWinAnswer::kaSilentPipe, TKWinAnswer::kaShortPipe}) {
        SCOPED_TRACE(int(answer));
        KWin.Answer = answer;
        // Declared before the request, because the callback writes to it by reference and the
        // request must be destroyed first.
        std::optional<TKWinShot> shot;
        QElapsedTimer clock;
        clock.start();
        TKWinScreenShot request(QRect(0, 0, 16, 8), 300,
                                [&](TKWinShot Shot) { shot = std::move(Shot); });
        // Keeps this thread's event loop running until the callback comes. The limit of 5000 ms
        // turns a callback that never comes into a failed assertion rather than a hang.
        while (!shot && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_TRUE(shot);
        // Seven complete rows out of eight must still give a null picture together with an error
        // text.
        EXPECT_TRUE(shot->Picture.isNull());
        EXPECT_FALSE(shot->Error.isEmpty());
        EXPECT_LT(clock.elapsed(), 2000);
    }
}

TEST(KWinDesktopPicture, PutsEachScreenAtItsMonitorAndScalesOnlyAMismatch)
{
    QImage left(4, 2, QImage::Format_RGB32);
    left.fill(qRgb(10, 20, 30));
    QImage right(2, 1, QImage::Format_RGB32); // half its monitor's size
    right.fill(qRgb(200, 100, 50));
    // Pictures and monitors are matched by position: the 4x2 picture fits its monitor, while the
    // 2x1 one has to be doubled to cover the monitor at x 4.
    const TScreenLayout layout{{QRect(0, 0, 4, 2), QRect(4, 0, 4, 2)}, QRect(0, 0, 8, 2), 1};
    const TDesktopPicture desktop = KWinDesktopPicture({left, right}, layout);

    const QImage& whole = *desktop.Picture->InMemory();
    ASSERT_EQ(whole.size(), QSize(8, 2));
    EXPECT_EQ(whole.copy(0, 0, 4, 2), left);
    // The far corner of the right monitor has its colour only if the picture was scaled and not
    // merely copied to the monitor's corner.
    EXPECT_EQ(whole.pixel(7, 1), qRgb(200, 100, 50));
    // Filtered names the monitors whose pixels were scaled, so the left one must be absent.
    EXPECT_EQ(desktop.Filtered, QList<QRect>{QRect(4, 0, 4, 2)});
}

} // namespace

#include "KWinCaptureSourceTest.moc"
