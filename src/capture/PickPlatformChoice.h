#pragma once
// Which pick platform a run gets, decided from its environment alone so the rule can be tested.
#include <cstdint>

#include <QString>

enum class TPickPlatformKind : uint8_t {
    pkX11, // the X server's root window
    pkPortal, // the desktop portal's screenshot (Wayland, and X clients of a Wayland desktop)
    pkFixed, // a picture file, for tests
};

struct TPickEnvironment {
    QString Override; // TAVRIN_PICK_PLATFORM: "x11", "portal" or "fixed:" and a file
    QString QtPlatform; // QGuiApplication::platformName()
    QString WaylandDisplay; // WAYLAND_DISPLAY
    QString SessionType; // XDG_SESSION_TYPE
};

struct TPickPlatformChoice {
    TPickPlatformKind Kind = TPickPlatformKind::pkX11;
    QString PicturePath; // pkFixed only
};

// An override that names no platform is ignored. On "xcb" the X server is used unless the
// session is a Wayland one (XWayland's root reads back black); every other Qt platform goes
// through the portal.
TPickPlatformChoice ChoosePickPlatform(const TPickEnvironment& Environment);

// This process's environment.
TPickEnvironment CurrentPickEnvironment();
