#pragma once
// The picker's windows over the desktop and the mapping between their positions and the
// device pixels of the picture. Where a window can place itself (X11), one window covers the
// whole desktop; otherwise (Wayland) each screen gets a full-screen window showing its
// monitor's part of the picture: the picker window itself on the first screen and a window of
// its own on each other one. The information panel goes to the window under the pointer.
//
// Where the picture shows itself in the window (a picture kept by the X server becomes the
// window's background), Qt paints nothing of it and keeps no window-sized backing store, and
// the panel is a small window of its own above the picker. Otherwise Qt paints the picture,
// and the panel is a child of the window under the pointer.
#include <memory>
#include <optional>
#include <vector>

#include <QPoint>

#include "capture/DesktopPicture.h"
#include "capture/ScreenLayout.h"

class QObject;
class QSinglePointEvent;
class QWidget;
class TPictureView;

class TPickerCover {
public:
    // Picker is the first window; Panel starts as its child.
    TPickerCover(QWidget& Picker, QWidget& Panel);
    ~TPickerCover();
    TPickerCover(const TPickerCover&) = delete;
    TPickerCover& operator=(const TPickerCover&) = delete;

    // Makes the picker's native window, and the panel's where pictures will show themselves.
    void Prepare(bool PicturesShowThemselves);
    // Places the windows over Desktop's layout (one per screen where OneWindowPerScreen) and
    // makes them show its picture. Where the picture cannot show itself and holds no pixels in
    // memory, it is read into memory.
    void Cover(TDesktopPicture Desktop, bool OneWindowPerScreen);
    // The picture the windows show; null while none does.
    const std::shared_ptr<TPicture>& Picture() const { return FPicture; }
    const TScreenLayout& Layout() const { return FLayout; }
    // True where the desktop scaled the pixels at Device before handing them over.
    bool IsApproximate(QPoint Device) const;
    // The device pixels per logical pixel of the window that shows Device.
    qreal RatioAt(QPoint Device) const;
    // True while the picture shows itself and the panel is a window of its own.
    bool PanelIsWindow() const { return FPictureShowsItself; }

    // Right before the windows map, and once they have (see TPicture).
    void WillMap();
    void Mapped();
    // Shows and hides the windows other than the picker itself.
    void ShowOtherWindows();
    void HideOtherWindows();
    // The picture is let go: the windows show it no more, and let go of their backing stores.
    void Release();

    // True for the picker's windows and the panel's own window.
    bool IsPickerWindow(const QObject* Window) const;
    // The device pixel under a pointer event on one of the picker's windows.
    std::optional<QPoint> DevicePointOn(const QObject* Window,
                                        const QSinglePointEvent& Event) const;

    // Moves the panel, PanelSize device pixels, next to the pointer at Device, into the window
    // under it.
    void PlacePanel(QPoint Device, QSize PanelSize);

private:
    // One window of the picker, the picture's pixel at its top-left corner and the picture's
    // pixels per logical pixel in it.
    struct TSurface {
        QWidget* Window;
        TPictureView* View;
        QPoint Origin;
        qreal Ratio = 1;
    };

    void CoverDesktop();
    void CoverScreens();
    void ShowPicture();
    void SetPictureShowsItself(bool ShowsItself);
    const TSurface* SurfaceOf(const QObject* Window) const;
    const TSurface& SurfaceAt(QPoint PicturePoint) const;
    QPoint DevicePointInWindow(const TSurface& Surface, QPointF Local) const;

    QWidget& FPicker;
    QWidget& FPanel;
    TScreenLayout FLayout;
    QList<QRect> FFiltered;
    std::shared_ptr<TPicture> FPicture;
    std::vector<TSurface> FSurfaces; // the picker first; more only with one window per screen
    bool FPictureShowsItself = false;
};
