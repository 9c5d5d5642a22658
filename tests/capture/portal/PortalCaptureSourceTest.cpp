// The portal capture source against a desktop portal of the test's own on a private session bus:
// the requests it makes and what it does with each answer, including the ones a real desktop
// gives only when something is wrong.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTimer>
#include <QUrl>

#include "capture/PickPlatform.h"
#include "capture/portal/PortalCaptureSource.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// How the test's portal answers one method; a method it does not offer answers with an error.
struct TPortalReply {
    bool Offered = false;
    uint Code = 0;
    QVariantMap Results;
};

class TTestPortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    TPortalReply ScreenshotReply;
    TPortalReply PickColorReply;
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
    QDBusObjectPath Answer(const QString& Method, const TPortalReply& Reply,
                           const QVariantMap& Options, const QDBusMessage& Message)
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
    static void SetUpTestSuite()
    {
        Bus = new TPrivateSessionBus;
        ASSERT_NO_FATAL_FAILURE(Bus->Start());
    }

    static void TearDownTestSuite() { delete Bus; }

    void OfferPortal()
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().registerObject(PortalPath, &Portal,
                                                                 QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(QDBusConnection::sessionBus().registerService(PortalService));
    }

    void TearDown() override
    {
        QDBusConnection::sessionBus().unregisterService(PortalService);
        QDBusConnection::sessionBus().unregisterObject(PortalPath);
    }

    TCaptureResult Capture()
    {
        TPortalCaptureSource platform;
        return CaptureAndWait(platform);
    }

    static TPrivateSessionBus* Bus;
    TTestPortal Portal;
};

TPrivateSessionBus* PortalCaptureSource::Bus = nullptr;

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

// A refusal is the user's or the desktop's word: no colour pick is tried behind it. Where no
// screenshot can be had, the desktop's own colour pick is.
TEST_F(PortalCaptureSource, FallsBackToTheDesktopsColourPickOnlyWhereNoScreenshotCanBeHad)
{
    const TPortalReply refused{true, 1, {}};
    const TPortalReply failed{true, 2, {}};
    const TPortalReply missing{};
    const TPortalReply picked{true, 0, {{QStringLiteral("color"), Colour(0.5, 1.0, 0.0)}}};
    const TPortalReply pickCancelled{true, 1, {}};
    const struct {
        const char* Name;
        TPortalReply Screenshot, PickColor;
        TCaptureOutcome Outcome;
        TColor Color;
        QStringList Calls;
    } cases[] = {
        {"screenshot refused", refused, picked, TCaptureOutcome::coFailed, 0, {"Screenshot"}},
        {"screenshot failed",
         failed,
         picked,
         TCaptureOutcome::coColor,
         0x00FF80,
         {"Screenshot", "PickColor"}},
        {"no screenshot method",
         missing,
         picked,
         TCaptureOutcome::coColor,
         0x00FF80,
         {"Screenshot", "PickColor"}},
        {"the colour pick cancelled",
         failed,
         pickCancelled,
         TCaptureOutcome::coCancelled,
         0,
         {"Screenshot", "PickColor"}},
        {"neither", missing, missing, TCaptureOutcome::coFailed, 0, {"Screenshot", "PickColor"}},
    };
    OfferPortal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Portal.ScreenshotReply = c.Screenshot;
        Portal.PickColorReply = c.PickColor;
        Portal.Calls.clear();
        const TCaptureResult result = Capture();
        EXPECT_EQ(int(result.Outcome), int(c.Outcome)) << result.Message;
        EXPECT_EQ(result.Color, c.Color);
        EXPECT_EQ(result.Outcome == TCaptureOutcome::coFailed, !result.Message.empty());
        EXPECT_EQ(Portal.Calls, c.Calls);
    }
}

TEST_F(PortalCaptureSource, WithoutAPortalOnTheBusTheCaptureFailsWithAReason)
{
    const TCaptureResult result = Capture();
    EXPECT_EQ(int(result.Outcome), int(TCaptureOutcome::coFailed));
    EXPECT_FALSE(result.Message.empty());
}

} // namespace

#include "PortalCaptureSourceTest.moc"
