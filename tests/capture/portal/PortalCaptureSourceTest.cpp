// The portal capture source against a desktop portal of the test's own on a private session bus:
// the requests it makes and what it does with each answer, including the ones a real desktop
// gives only when something is wrong.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "capture/PickPlatform.h"
#include "capture/portal/PortalCaptureSource.h"
#include "support/TempFolder.h"

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

const QString StoreService = QStringLiteral("org.freedesktop.impl.portal.PermissionStore");
const QString StorePath = QStringLiteral("/org/freedesktop/impl/portal/PermissionStore");

using TAppPermissions = QMap<QString, QStringList>;

// How the test's portal answers one method; a method it does not offer answers with an error.
// Silent requests are answered never, as the frontend leaves a request whose consent dialog
// outlasted its patience.
struct TPortalReply {
    bool Offered = false;
    uint Code = 0;
    QVariantMap Results;
    int Silent = 0; // the first calls left without an answer
};

// The Request objects the portal made: what was closed.
class TTestRequests final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    QStringList Paths;
    QStringList Closed;

public Q_SLOTS:
    void Close(const QDBusMessage& Message) { Closed.append(Message.path()); }
};

// The portal's permission store with the screenshot answer stored for programs outside a
// sandbox, or nothing stored.
class TTestPermissionStore final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.PermissionStore")

public:
    QStringList Stored; // e.g. {"no"}; empty: no entry

public Q_SLOTS:
    void Lookup(const QString& Table, const QString& Id, const QDBusMessage& Message)
    {
        Message.setDelayedReply(true);
        if (Stored.isEmpty() || Table != QLatin1String("screenshot") ||
            Id != QLatin1String("screenshot")) {
            QDBusConnection::sessionBus().send(Message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("none")));
            return;
        }
        QDBusConnection::sessionBus().send(
            Message.createReply({QVariant::fromValue(TAppPermissions{{QString(), Stored}}),
                                 QVariant::fromValue(QDBusVariant(QVariant(0)))}));
    }
};

class TTestPortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    TPortalReply ScreenshotReply;
    TPortalReply PickColorReply;
    TTestRequests Requests;
    QStringList Calls;
    QVariantMap ScreenshotOptions;

public Q_SLOTS:
    QDBusObjectPath Screenshot(const QString&, const QVariantMap& Options,
                               const QDBusMessage& Message)
    {
        ScreenshotOptions = Options;
        return Answer(QStringLiteral("Screenshot"), ScreenshotReply, Options, Message);
    }

    QDBusObjectPath PickColor(const QString&, const QVariantMap& Options,
                              const QDBusMessage& Message)
    {
        return Answer(QStringLiteral("PickColor"), PickColorReply, Options, Message);
    }

private:
    QDBusObjectPath Answer(const QString& Method, TPortalReply& Reply, const QVariantMap& Options,
                           const QDBusMessage& Message)
    {
        Calls.append(Method);
        if (!Reply.Offered) {
            Message.setDelayedReply(true);
            QDBusConnection::sessionBus().send(Message.createErrorReply(
                QDBusError::UnknownMethod, QStringLiteral("not offered here")));
            return {};
        }
        QString sender = Message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString request = PortalPath + QStringLiteral("/request/") + sender +
            QLatin1Char('/') + Options.value(QStringLiteral("handle_token")).toString();
        QDBusConnection::sessionBus().registerObject(request, &Requests,
                                                     QDBusConnection::ExportAllSlots);
        Requests.Paths.append(request);
        if (Reply.Silent > 0) {
            --Reply.Silent;
            return QDBusObjectPath(request);
        }
        // The answer comes after the call's reply, as from a real portal.
        QTimer::singleShot(0, this, [request, Reply] {
            QDBusMessage response = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            response << Reply.Code << Reply.Results;
            QDBusConnection::sessionBus().send(response);
        });
        return QDBusObjectPath(request);
    }
};

QVariant Colour(double R, double G, double B)
{
    QDBusArgument argument;
    argument.beginStructure();
    argument << R << G << B;
    argument.endStructure();
    return QVariant::fromValue(argument);
}

class PortalCaptureSource : public testing::Test {
protected:
    // A bus of the test's own, without the system's service files, so that the machine's
    // portal is never started to answer.
    static void SetUpTestSuite()
    {
        Config = new TTempFolder;
        const std::string config = Config->Write(
            "bus.conf",
            "<busconfig><type>session</type><listen>unix:tmpdir=" + Config->Path() +
                "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                "<allow own=\"*\"/></policy></busconfig>");
        Bus = new QProcess;
        Bus->start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + QString::fromStdString(config),
                    QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(Bus->waitForReadyRead(5000))
            << "dbus-daemon did not start: " << Bus->readAllStandardError().toStdString();
        qputenv("DBUS_SESSION_BUS_ADDRESS", Bus->readLine().trimmed());
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }

    static void TearDownTestSuite()
    {
        Bus->kill();
        Bus->waitForFinished();
        delete Bus;
        delete Config;
    }

    void OfferPortal()
    {
        qDBusRegisterMetaType<TAppPermissions>();
        ASSERT_TRUE(QDBusConnection::sessionBus().registerObject(StorePath, &Store,
                                                                 QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(QDBusConnection::sessionBus().registerService(StoreService));
        ASSERT_TRUE(QDBusConnection::sessionBus().registerObject(PortalPath, &Portal,
                                                                 QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(QDBusConnection::sessionBus().registerService(PortalService));
    }

    void TearDown() override
    {
        QDBusConnection::sessionBus().unregisterService(PortalService);
        QDBusConnection::sessionBus().unregisterObject(PortalPath);
        QDBusConnection::sessionBus().unregisterService(StoreService);
        QDBusConnection::sessionBus().unregisterObject(StorePath);
        for (const QString& request : Portal.Requests.Paths)
            QDBusConnection::sessionBus().unregisterObject(request);
    }

    TCaptureResult Capture()
    {
        TPortalCaptureSource platform;
        return CaptureAndWait(platform);
    }

    // Waits until the test's portal has seen what Done asks for.
    static bool WaitFor(const std::function<bool()>& Done)
    {
        for (int i = 0; i < 500 && !Done(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        return Done();
    }

    static TTempFolder* Config;
    static QProcess* Bus;
    TTestPortal Portal;
    TTestPermissionStore Store;
};

TTempFolder* PortalCaptureSource::Config = nullptr;
QProcess* PortalCaptureSource::Bus = nullptr;

TEST_F(PortalCaptureSource, TakesTheScreenshotWithoutAskingTheUser)
{
    TTempFolder folder;
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(qRgb(0x12, 0xAB, 0x34));
    picture.setPixel(5, 6, qRgb(0xFF, 0, 0));
    const QString file = QString::fromStdString(folder.Path() + "/out.png");
    ASSERT_TRUE(picture.save(file));
    Portal.ScreenshotReply = {
        true, 0, {{QStringLiteral("uri"), QUrl::fromLocalFile(file).toString()}}};
    OfferPortal();

    const TCaptureResult result = Capture();
    ASSERT_EQ(int(result.Outcome), int(TCaptureOutcome::coPicture)) << result.Message;
    EXPECT_EQ(result.Desktop.Picture->InMemory()->pixel(5, 6), qRgb(0xFF, 0, 0));
    EXPECT_EQ(Portal.Calls, QStringList{QStringLiteral("Screenshot")});
    EXPECT_EQ(Portal.ScreenshotOptions.value(QStringLiteral("interactive")), QVariant(false));
}

// Without interaction nothing was offered to the user to cancel, and the portal answers a
// refusal as it answers a failure: only the permission store tells a refusal. Where the portal
// offers no screenshot at all, the desktop's own colour pick is tried; never behind a refusal.
TEST_F(PortalCaptureSource, TellsARefusalFromAFailureAndPicksTheColourOnlyWithoutScreenshots)
{
    const TPortalReply ended{true, 1, {}};
    const TPortalReply other{true, 2, {}};
    const TPortalReply missing{};
    const TPortalReply picked{true, 0, {{QStringLiteral("color"), Colour(0.5, 1.0, 0.0)}}};
    const TPortalReply pickCancelled{true, 1, {}};
    const struct {
        const char* Name;
        TPortalReply Screenshot, PickColor;
        QStringList Stored;
        TCaptureOutcome Outcome;
        TColor Color;
        QStringList Calls;
        const char* Said;
    } cases[] = {
        {"response 1 without a dialog",
         ended,
         picked,
         {},
         TCaptureOutcome::coFailed,
         0,
         {"Screenshot"},
         "could not take its picture"},
        {"response 2, nothing stored",
         other,
         picked,
         {},
         TCaptureOutcome::coFailed,
         0,
         {"Screenshot"},
         "could not take its picture"},
        {"response 2, stored as allowed",
         other,
         picked,
         {"yes"},
         TCaptureOutcome::coFailed,
         0,
         {"Screenshot"},
         "could not take its picture"},
        {"response 2, denied by the user",
         other,
         picked,
         {"no"},
         TCaptureOutcome::coFailed,
         0,
         {"Screenshot"},
         "SetPermission screenshot true screenshot '' \"['yes']\""},
        {"no screenshot method",
         missing,
         picked,
         {},
         TCaptureOutcome::coColor,
         0x00FF80,
         {"Screenshot", "PickColor"},
         ""},
        {"the colour pick cancelled",
         missing,
         pickCancelled,
         {},
         TCaptureOutcome::coCancelled,
         0,
         {"Screenshot", "PickColor"},
         ""},
        {"neither",
         missing,
         missing,
         {},
         TCaptureOutcome::coFailed,
         0,
         {"Screenshot", "PickColor"},
         "neither"},
    };
    OfferPortal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Portal.ScreenshotReply = c.Screenshot;
        Portal.PickColorReply = c.PickColor;
        Store.Stored = c.Stored;
        Portal.Calls.clear();
        const TCaptureResult result = Capture();
        EXPECT_EQ(int(result.Outcome), int(c.Outcome)) << result.Message;
        EXPECT_EQ(result.Color, c.Color);
        EXPECT_EQ(result.Outcome == TCaptureOutcome::coFailed, !result.Message.empty());
        EXPECT_NE(result.Message.find(c.Said), std::string::npos) << result.Message;
        EXPECT_EQ(Portal.Calls, c.Calls);
    }
}

// The frontend drops a request whose consent dialog outlasted it and answers nothing: the
// request is asked again, the one before still heard, the older ones closed.
TEST_F(PortalCaptureSource, AsksAgainWhileThePortalStaysSilent)
{
    TTempFolder folder;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(0x32, 0x64, 0xC8));
    const QString file = QString::fromStdString(folder.Path() + "/out.png");
    ASSERT_TRUE(picture.save(file));
    Portal.ScreenshotReply = {
        true, 0, {{QStringLiteral("uri"), QUrl::fromLocalFile(file).toString()}}, 3};
    OfferPortal();

    TPortalCaptureSource source(std::chrono::milliseconds(60), std::chrono::milliseconds(30));
    const TCaptureResult result = CaptureAndWait(source);
    ASSERT_EQ(int(result.Outcome), int(TCaptureOutcome::coPicture)) << result.Message;
    EXPECT_EQ(result.Desktop.Picture->InMemory()->pixel(0, 0), qRgb(0x32, 0x64, 0xC8));
    ASSERT_EQ(Portal.Requests.Paths.size(), 4);
    // The two oldest when the third and fourth were asked, the third once the fourth answered.
    EXPECT_TRUE(WaitFor([&] { return Portal.Requests.Closed.size() == 3; }));
    EXPECT_EQ(Portal.Requests.Closed, Portal.Requests.Paths.mid(0, 3));
}

// A consent dialog may stay up for as long as the user leaves it: the capture waits without a
// limit of its own and ends as cancelled when the user says so, closing the request.
TEST_F(PortalCaptureSource, WaitsUntilCancelledAndThenClosesTheRequest)
{
    Portal.ScreenshotReply = {true, 0, {}, 1000};
    OfferPortal();

    TPortalCaptureSource source;
    std::optional<TCaptureResult> result;
    source.Capture([&](TCaptureResult Result) { result = std::move(Result); });
    ASSERT_TRUE(WaitFor([&] { return !Portal.Requests.Paths.isEmpty(); }));
    QTest::qWait(200);
    EXPECT_FALSE(result.has_value());
    source.CancelCapture();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(int(result->Outcome), int(TCaptureOutcome::coCancelled));
    EXPECT_TRUE(WaitFor([&] { return !Portal.Requests.Closed.isEmpty(); }));
    EXPECT_EQ(Portal.Requests.Closed, Portal.Requests.Paths);
    EXPECT_EQ(Portal.Calls, QStringList{QStringLiteral("Screenshot")});
}

TEST_F(PortalCaptureSource, WithoutAPortalOnTheBusTheCaptureFailsWithAReason)
{
    const TCaptureResult result = Capture();
    EXPECT_EQ(int(result.Outcome), int(TCaptureOutcome::coFailed));
    EXPECT_FALSE(result.Message.empty());
}

} // namespace

#include "PortalCaptureSourceTest.moc"
