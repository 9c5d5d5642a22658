#include "capture/loader/PickPlatformChoice.h"

#include <QGuiApplication>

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

TPickPlatformKind ChooseSource(const TPickEnvironment& Environment, QString& PicturePath)
{
    const QString& chosen = Environment.Override;
    if (chosen == QLatin1String("x11"))
        return TPickPlatformKind::pkX11;
    if (chosen == QLatin1String("portal"))
        return TPickPlatformKind::pkPortal;
    if (chosen.startsWith(FixedPrefix) && chosen.size() > FixedPrefix.size()) {
        PicturePath = chosen.mid(FixedPrefix.size());
        return TPickPlatformKind::pkFixed;
    }

    if (Environment.QtPlatform != QLatin1String("xcb"))
        return TPickPlatformKind::pkPortal;
    const bool waylandSession = !Environment.WaylandDisplay.isEmpty() ||
        Environment.SessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    return waylandSession ? TPickPlatformKind::pkPortal : TPickPlatformKind::pkX11;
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
    return {qEnvironmentVariable("TAVRIN_PICK_PLATFORM"), QGuiApplication::platformName(),
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE")};
}
