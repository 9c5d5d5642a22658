#pragma once
// The screen picker: a borderless, stay-on-top window over the whole virtual desktop that
// shows a frozen picture of it. An information panel follows the pointer with the averaged
// colour under it, a magnified view and the colour's four models. A left click or Enter
// accepts (modal result Accepted), a right click or Escape cancels (Rejected); the arrow keys
// move the pointer by one pixel, or ten with Ctrl.
//
// Coordinates: the picture holds one pixel per device pixel. Screen positions handed to
// UpdateAt and the placement of the panel are in device pixels of the desktop, which are Qt's
// screen coordinates wherever the device pixel ratio is 1.
//
// Where a window cannot place itself (Wayland), the picker is one full-screen window per
// screen, each showing its part of the picture: this window on the first screen and a child
// window on each other one; the panel goes to the window under the pointer.
//
// Where the platform can put the captured picture on the window itself (X11, from the shared
// segment the capture keeps), the window paints on the screen through the platform and Qt keeps
// no window-sized backing store for it; the panel is then a small window of its own above it.
// Otherwise Qt paints the picture, and the panel is a child.
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QTimer>

#include "capture/PickPlatform.h"
#include "capture/PictureSampling.h"
#include "capture/ScreenLayout.h"
#include "capture/StaleExposes.h"
#include "colour/MyColorModel.h"
#include "windows/PickerViews.h"

class QFrame;
class QSinglePointEvent;

// The pointer events of the picker's mouse hook, posted so that they keep their order.
inline constexpr QEvent::Type WM_PICKER_MOVE = static_cast<QEvent::Type>(0x47B);
inline constexpr QEvent::Type WM_PICKER_ACCEPT = static_cast<QEvent::Type>(0x47C);
inline constexpr QEvent::Type WM_PICKER_CANCEL = static_cast<QEvent::Type>(0x47D);
static_assert(WM_PICKER_MOVE > QEvent::User && WM_PICKER_CANCEL < QEvent::MaxUser,
              "private events lie in the range Qt leaves to programs");

// WM_PICKER_MOVE with the pointer's position in device pixels of the desktop.
class TPickerMoveEvent final : public QEvent {
public:
    TPickerMoveEvent(int AX, int AY) : QEvent(WM_PICKER_MOVE), X(AX), Y(AY) { }
    const int X;
    const int Y;
};

class TFormScreen : public QDialog {
    Q_OBJECT

public:
    // Builds every control with its object name; captures nothing yet.
    TFormScreen();
    ~TFormScreen() override;

    // Sizes the magnifier bitmap to ImagePart, and arms the preparation of the capture buffer
    // for a moment after start-up, so that the first pick is as quick as the next ones.
    void FormCreate();
    // Has the platform make its capture buffer ready now, and makes the picker's windows; the
    // platform gives the buffer back after some minutes without a pick.
    void PrepareCapture();

    // Takes Desktop as the picture and makes the window (or the windows, one per screen) cover
    // the desktop exactly.
    void PrepareScreen(TDesktopPicture Desktop);
    // The colour of the last update; kept after the window has hidden.
    TColor PickedColor() const;

    void UpdateAt(int X, int Y);
    TColor SampleColor(int IX, int IY, int S) const;
    void DrawMagnifier(int IX, int IY, int S);
    void PlaceInfoPanel(int X, int Y, int IX, int IY);
    void UpdateLabels(TColor c);
    // Ends the modal show with Accepted or Rejected; hides the window when it is not modal.
    void FinishPick(bool Accept);

    // Showing the window runs FormShow once the window is on its way to the screen.
    void setVisible(bool Visible) override;

    // The desktop the picker runs on; until one is set, LoadPickPlatform's.
    void SetPickPlatform(std::unique_ptr<TPickPlatform> Platform);
    TPickPlatform& PickPlatform();

    const QImage& Picture() const { return FPicture; }
    const QImage& Magnifier() const { return FMagnifier; }

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    QPaintEngine* paintEngine() const override;

private:
    // One window of the picker and the picture's pixel at its top-left corner.
    struct TSurface {
        QWidget* Window;
        TPictureView* View;
        QPoint Origin;
    };

    void FormShow();
    void FormHide();
    void ReleaseMemory();
    void FormKeyDown(const QKeyEvent& Key);
    void MoveCursorBy(int dx, int dy);
    void CoverScreens();
    void UsePicturePut(bool Put);
    void PutPicture(const QRegion& Region);
    void ShowScreenWindows();
    const TSurface* SurfaceOf(const QObject* Window) const;
    const TSurface& SurfaceAt(QPoint Picture) const;
    bool IsPickerWindow(const QObject* Window) const;
    std::optional<QPoint> DevicePointOn(const QObject* Window,
                                        const QSinglePointEvent& Event) const;
    QPoint DevicePointInWindow(const TSurface& Surface, QPointF Local) const;
    bool IsFiltered(QPoint Device) const;

    QImage FPicture;
    QImage FMagnifier;
    std::optional<TMagnifierTable> FMagnifierTable;
    TStaticTexts FTexts; // the labels' pieces of text
    TColor FPickedColor = 0;
    TScreenLayout FLayout;
    QList<QRect> FFiltered;
    std::optional<QPoint> FPointer; // where the last update ran, in device pixels
    std::unique_ptr<TPickPlatform> FPlatform;
    std::vector<TSurface> FSurfaces; // this window first; more only with one window per screen
    std::unique_ptr<QObject> FHook; // the installed mouse hook; null when none is installed
    bool FPutPicture = false; // the platform puts the picture; Qt paints only the panel
    bool FMappingPut = false; // the showing's put went out, and Qt has not asked to paint since
    bool FCursorOverridden = false;
    bool FKeyboardGrabPending = false;
    TStaleExposes FStaleExposes;
    QTimer FPrepareTimer;
    QTimer FReleaseTimer;

    TPictureView* Image = nullptr;
    QFrame* PanelPickColor = nullptr;
    QWidget* ShapeColor = nullptr;
    QWidget* ImagePart = nullptr;
    TPanelText* LabelRGB = nullptr;
    TPanelText* LabelHLS = nullptr;
    TPanelText* LabelHSV = nullptr;
    TPanelText* LabelCMYK = nullptr;
    TPanelText* LabelPos = nullptr;
    TPanelText* LabelSpotSize = nullptr;

    friend class TPickerMouseHook;
};
