/*
 * Asks the portal's permission store over the session bus what it holds for screenshots, and
 * supplies the command that allows them again. The lookup does not block: it hands back an object
 * that owns the pending call, and the reply is reduced to one of three values for the callback.
 * Whoever asks must keep that object for as long as the answer is wanted.
 */
#include "capture/portal/PortalPermission.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>
#include <QStringList>

namespace {

const QLatin1String StoreService("org.freedesktop.impl.portal.PermissionStore");
const QLatin1String StorePath("/org/freedesktop/impl/portal/PermissionStore");
const QLatin1String StoreInterface("org.freedesktop.impl.portal.PermissionStore");
// The store answers at once; a store that hangs must not hold the message that explains.
constexpr int LookupTimeoutMs = 2000;

using TAppPermissions = QMap<QString, QStringList>;

// "no" is looked for first and wins over a "yes" beside it. A missing entry gives an empty list
// and so spUnknown.
TScreenshotPermission PermissionOf(const TAppPermissions& Apps)
{
    const QStringList host = Apps.value(QString());
    if (host.contains(QLatin1String("no")))
        return TScreenshotPermission::spDenied;
    if (host.contains(QLatin1String("yes")))
        return TScreenshotPermission::spAllowed;
    return TScreenshotPermission::spUnknown;
}

} // namespace

std::unique_ptr<QObject> LookUpScreenshotPermission(std::function<void(TScreenshotPermission)> Done)
{
    // Qt can unpack the reply's map of string lists only once the type is registered.
    qDBusRegisterMetaType<TAppPermissions>();
    auto context = std::make_unique<QObject>();
    QDBusMessage lookup = QDBusMessage::createMethodCall(StoreService, StorePath, StoreInterface,
                                                         QStringLiteral("Lookup"));
    // The table and the entry in it, which bear the same name.
    lookup << QStringLiteral("screenshot") << QStringLiteral("screenshot");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The watcher is a child of the context, so destroying the context also ends the wait and the
    // connection.
    auto* watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(lookup, LookupTimeoutMs), context.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context.get(),
                     [done = std::move(Done)](QDBusPendingCallWatcher* Call) {
                         Call->deleteLater();
                         // The second type is not used but must be named: the reply is checked
                         // against the whole signature, and a mismatch counts as an error.
                         const QDBusPendingReply<TAppPermissions, QDBusVariant> reply = *Call;
                         // A missing store, a missing entry and a timeout all come as errors and
                         // give spUnknown.
                         done(reply.isError() ? TScreenshotPermission::spUnknown
                                              : PermissionOf(reply.argumentAt<0>()));
                     });
    return context;
}

const char* ScreenshotPermissionCommand()
{
    return "gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore "
           "--object-path /org/freedesktop/impl/portal/PermissionStore --method "
           "org.freedesktop.impl.portal.PermissionStore.SetPermission screenshot true "
           "screenshot '' \"['yes']\"";
}
