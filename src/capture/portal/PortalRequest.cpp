/*
 * Makes one call to a portal method and delivers its one answer. The call's own reply only names a
 * Request object; the result follows as that object's Response signal, so the constructor listens
 * first and calls second. A missing bus, a failed call and the signal all meet in Answer, which
 * runs the handler at most once. An empty handler marks a request that is answered or closed, and
 * an empty path one that is not listening.
 */
#include "capture/portal/PortalRequest.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>
#include <QTimer>

namespace {

const QLatin1String PortalService("org.freedesktop.portal.Desktop");
const QLatin1String PortalPath("/org/freedesktop/portal/desktop");
const QLatin1String RequestInterface("org.freedesktop.portal.Request");

// A random number for each request, as two may wait at once and each has to listen on a path of
// its own.
QString NewToken()
{
    return QStringLiteral("tavrin%1").arg(QRandomGenerator::global()->generate());
}

// The Request object a call with Token will create: subscribing to it before the call keeps a
// fast answer from arriving before anyone listens.
QString ExpectedRequestPath(const QDBusConnection& Bus, const QString& Token)
{
    // The bus name ":1.42" loses its colon and becomes "1_42", so the token tavrin7 gives
    // /org/freedesktop/portal/desktop/request/1_42/tavrin7.
    QString sender = Bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return PortalPath + QLatin1String("/request/") + sender + QLatin1Char('/') + Token;
}

} // namespace

TPortalRequest::TPortalRequest(const QString& Interface, const QString& Method, QVariantMap Options,
                               TAnswerHandler Handler)
    : FBus(QDBusConnection::sessionBus()), FHandler(std::move(Handler))
{
    if (!FBus.isConnected()) {
        // Answered from the loop, like every other answer, never inside the constructor.
        QTimer::singleShot(0, this, [this] {
            Answer({false,
                    PortalOtherEnd,
                    {},
                    QStringLiteral("There is no session bus to reach the desktop portal."),
                    {}});
        });
        return;
    }
    const QString token = NewToken();
    Options.insert(QStringLiteral("handle_token"), token);
    Listen(ExpectedRequestPath(FBus, token));

    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalService, PortalPath, Interface, Method);
    call << QString() << Options;
    // The watcher is a child of this request, so its lambda cannot run once the request is gone.
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* Call) {
            Call->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *Call;
            if (reply.isError()) {
                // No Response follows a failed call, so the error is the answer. Its name goes
                // along for PortalLacksMethod, which tells a missing method from other failures by
                // it.
                Answer({false, PortalOtherEnd, {}, reply.error().message(), reply.error().name()});
                return;
            }
            // Portals older than the handle token answer on a path of their own choosing.
            if (reply.value().path() != FRequestPath) {
                // The old path has to be dropped first: Listen overwrites FRequestPath, and
                // StopListening can end only the subscription stored there.
                StopListening();
                Listen(reply.value().path());
            }
        });
}

TPortalRequest::~TPortalRequest()
{
    StopListening();
}

bool TPortalRequest::Listen(const QString& RequestPath)
{
    FRequestPath = RequestPath;
    return FBus.connect(PortalService, RequestPath, RequestInterface, QStringLiteral("Response"),
                        this, SLOT(Response(uint, QVariantMap)));
}

// May be called repeatedly: the cleared path turns the second call, such as the destructor's after
// an answer, into nothing.
void TPortalRequest::StopListening()
{
    if (FRequestPath.isEmpty())
        return;
    FBus.disconnect(PortalService, FRequestPath, RequestInterface, QStringLiteral("Response"), this,
                    SLOT(Response(uint, QVariantMap)));
    FRequestPath.clear();
}

void TPortalRequest::Close()
{
    // The handler goes first, before the early return, so that an answer still queued in the loop
    // is dropped even when no path was ever listened on.
    FHandler = nullptr;
    if (FRequestPath.isEmpty())
        return;
    const QDBusMessage close = QDBusMessage::createMethodCall(
        PortalService, FRequestPath, RequestInterface, QStringLiteral("Close"));
    // Sent without waiting for a reply, so closing never holds up the caller. The message was
    // built beforehand because StopListening clears the path.
    FBus.call(close, QDBus::NoBlock);
    StopListening();
}

// Any signal counts as reached, whatever its code; the handler judges the code.
void TPortalRequest::Response(uint Code, const QVariantMap& Results)
{
    Answer({true, Code, Results, {}, {}});
}

void TPortalRequest::Answer(const TPortalAnswer& Answer)
{
    if (!FHandler)
        return;
    // Clearing the path also means that a Close from within the handler sends nothing for a
    // request that has already ended.
    StopListening();
    // The handler may run a nested loop or destroy this request: it must be the last step.
    TAnswerHandler handler = std::move(FHandler);
    // A moved-from std::function need not be empty, so it is emptied here. The running handler is
    // the local one, which a Close or a deletion of this request from inside it leaves alive.
    FHandler = nullptr;
    handler(Answer);
}

bool PortalLacksMethod(const TPortalAnswer& Answer)
{
    if (Answer.Reached)
        return false;
    // The method, its interface or the whole portal object is missing. Other errors, and the
    // missing bus with its empty name, give false and are reported as a portal out of reach.
    return Answer.ErrorName == QDBusError::errorString(QDBusError::UnknownMethod) ||
        Answer.ErrorName == QDBusError::errorString(QDBusError::UnknownInterface) ||
        Answer.ErrorName == QDBusError::errorString(QDBusError::UnknownObject);
}
