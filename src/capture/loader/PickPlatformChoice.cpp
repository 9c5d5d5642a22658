#include "capture/loader/PickPlatformChoice.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>

#include "capture/kwin/KWinScreenShot.h"

namespace {

const QLatin1String FixedPrefix("fixed:");

TWindowSystemKind ChooseWindowSystem(const QString& QtPlatform)
{
    if (QtPlatform == QLatin1String("xcb"))
        return TWindowSystemKind::wsX11;
    if (QtPlatform.startsWith(QLatin1String("wayland")))
        return TWindowSystemKind::wsWayland;
    return TWindowSystemKind::wsQt;
}

bool WaylandSession(const TPickEnvironment& Environment)
{
    return !Environment.WaylandDisplay.isEmpty() ||
        Environment.SessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

TPickPlatformKind ChooseSource(const TPickEnvironment& Environment, QString& PicturePath)
{
    const QString& chosen = Environment.Override;
    if (chosen == QLatin1String("x11"))
        return TPickPlatformKind::pkX11;
    if (chosen == QLatin1String("portal"))
        return TPickPlatformKind::pkPortal;
    if (chosen == QLatin1String("kwin"))
        return TPickPlatformKind::pkKWin;
    if (chosen.startsWith(FixedPrefix) && chosen.size() > FixedPrefix.size()) {
        PicturePath = chosen.mid(FixedPrefix.size());
        return TPickPlatformKind::pkFixed;
    }

    if (Environment.QtPlatform == QLatin1String("xcb") && !WaylandSession(Environment))
        return TPickPlatformKind::pkX11;
    return Environment.KWinScreenShot ? TPickPlatformKind::pkKWin : TPickPlatformKind::pkPortal;
}

} // namespace

TPickPlatformChoice ChoosePickPlatform(const TPickEnvironment& Environment)
{
    TPickPlatformChoice choice;
    choice.Kind = ChooseSource(Environment, choice.PicturePath);
    choice.WindowSystem = ChooseWindowSystem(Environment.QtPlatform);
    return choice;
}

TPickEnvironment CurrentPickEnvironment()
{
    TPickEnvironment environment{
        qEnvironmentVariable("TAVRIN_PICK_PLATFORM"), QGuiApplication::platformName(),
        qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE")};
    // The bus is asked only where its answer counts: a plain X session may have none to ask.
    if (environment.Override.isEmpty() &&
        (environment.QtPlatform != QLatin1String("xcb") || WaylandSession(environment))) {
        const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        environment.KWinScreenShot =
            bus != nullptr && bus->isServiceRegistered(QLatin1String(KWinScreenShotService));
    }
    return environment;
}
