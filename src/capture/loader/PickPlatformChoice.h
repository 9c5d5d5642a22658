#pragma once
// Which capture source and window system a run gets, decided from its environment alone so the
// rule can be tested.
#include <cstdint>

#include <QString>
#include <QStringList>

// Where the picture comes from.
enum class TPickPlatformKind : uint8_t {
    pkX11, // the X server's root window
    pkPortal, // the desktop portal's screenshot (Wayland, and X clients of a Wayland desktop)
    pkKWin, // KWin's own screenshot interface, the portal where KWin refuses
    pkScreencopy, // the wlroots screen copy, the portal where it fails (wlroots desktops)
    pkFixed, // a picture file, for tests
};

// What the picker's windows run on: Qt's platform.
enum class TWindowSystemKind : uint8_t {
    wsX11, // Qt's xcb platform: an X server, or XWayland
    wsWayland, // a native Wayland client
    wsQt, // any other Qt platform (offscreen): Qt's own pointer
};

struct TPickEnvironment {
    QString Override; // TAVRIN_PICK_PLATFORM: "x11", "portal", "kwin", "screencopy" or "fixed:"
                      // and a file
    QString QtPlatform; // QGuiApplication::platformName()
    QString WaylandDisplay; // WAYLAND_DISPLAY
    QString SessionType; // XDG_SESSION_TYPE
    bool KWinScreenShot = false; // the session bus offers KWin's screenshot interface
    QStringList WaylandGlobals = {}; // the interfaces the session's Wayland registry advertises
};

struct TPickPlatformChoice {
    TPickPlatformKind Kind = TPickPlatformKind::pkX11;
    QString PicturePath; // pkFixed only
    TWindowSystemKind WindowSystem = TWindowSystemKind::wsX11;
};

// An override that names no source is ignored. On "xcb" the X server is used unless the
// session is a Wayland one (XWayland's root reads back black). A Wayland session whose
// compositor offers the wlroots screen copy (zwlr_screencopy_manager_v1) uses it, for a native
// Wayland client and for an X client alike; one whose session bus offers KWin's own screenshot
// interface uses that; every other one goes through the portal, and so does every other Qt
// platform. The window system follows Qt's platform alone.
TPickPlatformChoice ChoosePickPlatform(const TPickEnvironment& Environment);

// This process's environment; the registry is asked only in a Wayland session.
TPickEnvironment CurrentPickEnvironment();
