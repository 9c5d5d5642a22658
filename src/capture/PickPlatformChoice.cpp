/*
 * Picks the platform by the first rule that fits: a usable override, then Qt's platform name, then
 * the signs of a Wayland session.
 */
#include "capture/PickPlatformChoice.h"

#include <QGuiApplication>

namespace {

const QLatin1String FixedPrefix("fixed:");

} // namespace

TPickPlatformChoice ChoosePickPlatform(const TPickEnvironment& Environment)
{
    const QString& chosen = Environment.Override;
    if (chosen == QLatin1String("x11"))
        return {TPickPlatformKind::pkX11, {}};
    if (chosen == QLatin1String("portal"))
        return {TPickPlatformKind::pkPortal, {}};
    // A bare "fixed:" names no file and falls through to the rules below; "fixed:a.png" gives the
    // path "a.png".
    if (chosen.startsWith(FixedPrefix) && chosen.size() > FixedPrefix.size())
        return {TPickPlatformKind::pkFixed, chosen.mid(FixedPrefix.size())};

    if (Environment.QtPlatform != QLatin1String("xcb"))
        return {TPickPlatformKind::pkPortal, {}};
    // Either sign is enough, since one variable may be unset.
    const bool waylandSession = !Environment.WaylandDisplay.isEmpty() ||
        Environment.SessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    return {waylandSession ? TPickPlatformKind::pkPortal : TPickPlatformKind::pkX11, {}};
}

TPickEnvironment CurrentPickEnvironment()
{
    return {qEnvironmentVariable("TAVRIN_PICK_PLATFORM"), QGuiApplication::platformName(),
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE")};
}
