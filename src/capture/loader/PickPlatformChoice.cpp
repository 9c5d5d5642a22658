/*
 * Decides where the picture comes from and, separately, which window system the picker runs on.
 * One function gathers the environment, asking the Wayland registry and the session bus only when
 * needed; the other turns that snapshot into a choice without asking the system anything, so the
 * same values give the same answer.
 */
#include "capture/loader/PickPlatformChoice.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>

#include "capture/kwin/KWinScreenShot.h"
#include "capture/screencopy/WaylandGlobals.h"

namespace {

const QLatin1String FixedPrefix("fixed:");
const QLatin1String ScreencopyGlobal("zwlr_screencopy_manager_v1");

// Either sign is enough. An X client under XWayland has Qt's platform "xcb", so that name alone
// cannot tell the session apart.
bool IsWaylandSession(const TPickEnvironment& Environment)
{
    return !Environment.WaylandDisplay.isEmpty() ||
        Environment.SessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

TWindowSystemKind ChooseWindowSystem(const QString& QtPlatform)
{
    if (QtPlatform == QLatin1String("xcb"))
        return TWindowSystemKind::wsX11;
    // A prefix match, because Qt also has platform names such as "wayland-egl".
    if (QtPlatform.startsWith(QLatin1String("wayland")))
        return TWindowSystemKind::wsWayland;
    return TWindowSystemKind::wsQt;
}

// The first match wins: the override, then plain X, then screen copy, then KWin, with the portal
// last. PicturePath is written only for a fixed picture.
TPickPlatformKind ChooseSource(const TPickEnvironment& Environment, QString& PicturePath)
{
    const QString& chosen = Environment.Override;
    if (chosen == QLatin1String("x11"))
        return TPickPlatformKind::pkX11;
    if (chosen == QLatin1String("portal"))
        return TPickPlatformKind::pkPortal;
    if (chosen == QLatin1String("kwin"))
        return TPickPlatformKind::pkKWin;
    if (chosen == QLatin1String("screencopy"))
        return TPickPlatformKind::pkScreencopy;
    // "fixed:/tmp/a.png" gives the path "/tmp/a.png"; a bare "fixed:" has no path and falls
    // through to the rules below.
    if (chosen.startsWith(FixedPrefix) && chosen.size() > FixedPrefix.size()) {
        PicturePath = chosen.mid(FixedPrefix.size());
        return TPickPlatformKind::pkFixed;
    }

    const bool x11 = Environment.QtPlatform == QLatin1String("xcb");
    const bool wayland = Environment.QtPlatform.startsWith(QLatin1String("wayland"));
    if (x11 && !IsWaylandSession(Environment))
        return TPickPlatformKind::pkX11;
    if ((x11 || wayland) && Environment.WaylandGlobals.contains(ScreencopyGlobal))
        return TPickPlatformKind::pkScreencopy;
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
    // The values follow the order of the struct's fields; the first four are all strings, so a
    // swapped pair would still compile.
    TPickEnvironment environment{qEnvironmentVariable("TAVRIN_PICK_PLATFORM"),
                                 QGuiApplication::platformName(),
                                 qEnvironmentVariable("WAYLAND_DISPLAY"),
                                 qEnvironmentVariable("XDG_SESSION_TYPE"),
                                 false,
                                 {}};
    // The registry and the bus are asked only where their answers count: a plain X session
    // may have neither to ask.
    if (environment.Override.isEmpty() &&
        (IsWaylandSession(environment) ||
         environment.QtPlatform.startsWith(QLatin1String("wayland")))) {
        environment.WaylandGlobals = WaylandGlobalInterfaces();
        // The interface is null when there is no session bus connection, which counts as KWin not
        // being offered.
        const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        environment.KWinScreenShot =
            bus != nullptr && bus->isServiceRegistered(QLatin1String(KWinScreenShotService));
    }
    return environment;
}
