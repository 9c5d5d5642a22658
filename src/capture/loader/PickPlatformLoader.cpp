/*
 * Turns the choice made from this process's environment into live objects: one capture source and
 * one window system, handed back together as the pick platform. Both halves are built from the
 * same choice, so the source and the window system cannot disagree about it. A picture that cannot
 * be read or a missing X connection still ends in a usable object, not in a null pointer.
 */
#include "capture/loader/PickPlatformLoader.h"

#include <QImageReader>

#include "capture/FallbackCaptureSource.h"
#include "capture/FixedCaptureSource.h"
#include "capture/QtWindowSystem.h"
#include "capture/kwin/KWinCaptureSource.h"
#include "capture/loader/PickPlatformChoice.h"
#include "capture/portal/PortalCaptureSource.h"
#include "capture/screencopy/ScreencopyCaptureSource.h"
#include "capture/wayland/WaylandWindowSystem.h"
#include "capture/x11/QtX11Connection.h"
#include "capture/x11/X11CaptureSource.h"
#include "capture/x11/X11WindowSystem.h"

namespace {

std::unique_ptr<TCaptureSource> LoadSource(const TPickPlatformChoice& Choice)
{
    switch (Choice.Kind) {
    case TPickPlatformKind::pkX11:
        return std::make_unique<TX11CaptureSource>(QtX11Connection());
    case TPickPlatformKind::pkPortal:
        return std::make_unique<TPortalCaptureSource>();
    case TPickPlatformKind::pkKWin:
        return std::make_unique<TKWinCaptureSource>(std::make_unique<TPortalCaptureSource>());
    case TPickPlatformKind::pkScreencopy:
        // The flag is true only when the chosen window system is Wayland's.
        return std::make_unique<TFallbackCaptureSource>(
            std::make_unique<TScreencopyCaptureSource>(Choice.WindowSystem ==
                                                       TWindowSystemKind::wsWayland),
            std::make_unique<TPortalCaptureSource>());
    case TPickPlatformKind::pkFixed:
        break;
    }
    // The kinds above have returned; pkFixed breaks out of the switch to here.
    QImageReader reader(Choice.PicturePath);
    const QImage picture = reader.read();
    auto fixed = std::make_unique<TFixedCaptureSource>(picture);
    // The source is built even around a null picture, with its answer set to a failure that names
    // the path, so the error comes out as a capture result.
    if (picture.isNull())
        fixed->SetAnswer(
            TCaptureResult::Failed("Cannot read the picture " + Choice.PicturePath.toStdString()));
    return fixed;
}

std::unique_ptr<TWindowSystem> LoadWindowSystem(const TPickPlatformChoice& Choice)
{
    switch (Choice.WindowSystem) {
    case TWindowSystemKind::wsX11:
        // Without an X connection this case breaks out to the Qt window system below.
        if (xcb_connection_t* connection = QtX11Connection())
            return std::make_unique<TX11WindowSystem>(connection);
        break;
    case TWindowSystemKind::wsWayland:
        return std::make_unique<TWaylandWindowSystem>();
    case TWindowSystemKind::wsQt:
        break;
    }
    return std::make_unique<TQtWindowSystem>();
}

} // namespace

std::unique_ptr<TPickPlatform> LoadPickPlatform()
{
    const TPickPlatformChoice choice = ChoosePickPlatform(CurrentPickEnvironment());
    return std::make_unique<TPickPlatform>(LoadSource(choice), LoadWindowSystem(choice));
}
