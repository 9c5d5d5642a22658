// Which capture source and window system a run gets.
#include <gtest/gtest.h>

#include "capture/loader/PickPlatformChoice.h"

namespace {

// Interface names as a compositor offers them. The last one is what makes the screen copy
// possible, and the cases that use this list change their expected source because of it.
const QStringList Wlroots = {"wl_shm", "wl_output", "zwlr_screencopy_manager_v1"};
// Also a list that is not empty, but without the screen copy, so a choice that only looked for
// some list of interfaces would fail.
const QStringList WithoutScreencopy = {"wl_shm", "wl_output", "ext_foreign_toplevel_list_v1"};

// The source follows the override, else the session and what its compositor offers; the
// window system follows Qt alone.
TEST(ChoosePickPlatform, FollowsTheOverrideElseTheSession)
{
    // Within a Wayland session the screen copy wins over KWin, and KWin over the portal. A plain X
    // session stays with pkX11 even when KWin or the screen copy is on offer, and a Qt platform
    // that is neither xcb nor wayland gets the portal. An override that is unknown or lacks its
    // file counts as none: "fixed:" on plain xcb gives pkX11, and "X11" in capitals beside a
    // Wayland socket gives pkPortal.
    const struct {
        const char* Name;
        // Filled in order with the override, Qt's platform name, the Wayland socket, the session
        // type, whether KWin is on the bus, and the compositor's interfaces. Cases leave out the
        // last two where they don't matter. The session type is matched without regard to case, as
        // "Wayland" shows, unlike the override.
        TPickEnvironment Environment;
        TPickPlatformKind Kind;
        // Empty except for a fixed picture, whose path is all that follows "fixed:", spaces
        // included.
        QString Picture;
        // The default serves the xcb cases, and the others name their own. An override changes the
        // source alone: "x11" under a Wayland client gives pkX11 together with wsWayland.
        TWindowSystemKind WindowSystem = TWindowSystemKind::wsX11;
    } cases[] = {
        {"an X server", {"", "xcb", "", "x11"}, TPickPlatformKind::pkX11, {}},
        {"an X server without a session type", {"", "xcb", "", ""}, TPickPlatformKind::pkX11, {}},
        {"XWayland, told by the Wayland socket",
         {"", "xcb", "wayland-0", ""},
         TPickPlatformKind::pkPortal,
         {}},
        {"XWayland, told by the session type",
         {"", "xcb", "", "Wayland"},
         TPickPlatformKind::pkPortal,
         {}},
        {"a Wayland client",
         {"", "wayland", "wayland-0", "wayland"},
         TPickPlatformKind::pkPortal,
         {},
         TWindowSystemKind::wsWayland},
        {"another Qt platform",
         {"", "offscreen", "", ""},
         TPickPlatformKind::pkPortal,
         {},
         TWindowSystemKind::wsQt},
        {"the override x11",
         {"x11", "wayland", "wayland-0", "wayland"},
         TPickPlatformKind::pkX11,
         {},
         TWindowSystemKind::wsWayland},
        {"the override portal", {"portal", "xcb", "", "x11"}, TPickPlatformKind::pkPortal, {}},
        {"a Wayland client on KWin",
         {"", "wayland", "wayland-0", "wayland", true},
         TPickPlatformKind::pkKWin,
         {},
         TWindowSystemKind::wsWayland},
        {"XWayland on KWin", {"", "xcb", "wayland-0", "", true}, TPickPlatformKind::pkKWin, {}},
        {"an X server whose session bus has KWin",
         {"", "xcb", "", "x11", true},
         TPickPlatformKind::pkX11,
         {}},
        {"the override kwin", {"kwin", "xcb", "", "x11"}, TPickPlatformKind::pkKWin, {}},
        {"the override portal on KWin",
         {"portal", "wayland", "wayland-0", "wayland", true},
         TPickPlatformKind::pkPortal,
         {},
         TWindowSystemKind::wsWayland},
        {"the override fixed",
         {"fixed:/tmp/a b.png", "xcb", "", ""},
         TPickPlatformKind::pkFixed,
         "/tmp/a b.png"},
        {"a fixed picture without a file", {"fixed:", "xcb", "", ""}, TPickPlatformKind::pkX11, {}},
        {"an unknown override", {"X11", "xcb", "wayland-0", ""}, TPickPlatformKind::pkPortal, {}},
        {"a Wayland client of a wlroots compositor",
         {"", "wayland", "wayland-0", "wayland", false, Wlroots},
         TPickPlatformKind::pkScreencopy,
         {},
         TWindowSystemKind::wsWayland},
        {"a Wayland client of a compositor without the screen copy",
         {"", "wayland", "wayland-0", "wayland", false, WithoutScreencopy},
         TPickPlatformKind::pkPortal,
         {},
         TWindowSystemKind::wsWayland},
        {"XWayland of a wlroots compositor",
         {"", "xcb", "wayland-1", "wayland", false, Wlroots},
         TPickPlatformKind::pkScreencopy,
         {}},
        {"an X server of a session that is not a Wayland one, a compositor's socket aside",
         {"", "xcb", "", "x11", false, Wlroots},
         TPickPlatformKind::pkX11,
         {}},
        {"another Qt platform beside a wlroots compositor",
         {"", "offscreen", "wayland-0", "wayland", false, Wlroots},
         TPickPlatformKind::pkPortal,
         {},
         TWindowSystemKind::wsQt},
        {"the override screencopy without the global",
         {"screencopy", "wayland", "wayland-0", "wayland"},
         TPickPlatformKind::pkScreencopy,
         {},
         TWindowSystemKind::wsWayland},
        {"a compositor with the screen copy, KWin's interface on the bus too",
         {"", "wayland", "wayland-0", "wayland", true, Wlroots},
         TPickPlatformKind::pkScreencopy,
         {},
         TWindowSystemKind::wsWayland},
        {"the override portal on a wlroots compositor",
         {"portal", "wayland", "wayland-0", "wayland", false, Wlroots},
         TPickPlatformKind::pkPortal,
         {},
         TWindowSystemKind::wsWayland},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPickPlatformChoice choice = ChoosePickPlatform(c.Environment);
        // The enumerations are compared as numbers, so a failure prints values that can be looked
        // up in their declarations.
        EXPECT_EQ(int(choice.Kind), int(c.Kind));
        // Checked in every case, so a path left over in a choice other than pkFixed is a failure
        // too.
        EXPECT_EQ(choice.PicturePath, c.Picture);
        EXPECT_EQ(int(choice.WindowSystem), int(c.WindowSystem));
    }
}

} // namespace
