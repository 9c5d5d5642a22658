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
#include <functional>
#include <memory>

#include <QDialog>
#include <QEvent>
#include <QImage>

#include "capture/ScreenLayout.h"
#include "colour/MyColorModel.h"

class QFrame;
class QLabel;
class TDesktopCapture;

// The pointer events of the picker's mouse hook, posted so that they keep their order.
inline constexpr QEvent::Type WM_PICKER_MOVE = static_cast<QEvent::Type>(0x47B);
inline constexpr QEvent::Type WM_PICKER_ACCEPT = static_cast<QEvent::Type>(0x47C);
inline constexpr QEvent::Type WM_PICKER_CANCEL = static_cast<QEvent::Type>(0x47D);
static_assert(WM_PICKER_MOVE > QEvent::User && WM_PICKER_CANCEL < QEvent::MaxUser,
              "private events lie in the range Qt leaves to programs");

// WM_PICKER_MOVE with the pointer's position in device pixels of the desktop.
class TPickerMoveEvent final : public QEvent {
public:
    TPickerMoveEvent(int AX, int AY) : QEvent(WM_PICKER_MOVE), X(AX), Y(AY) {}
    const int X;
    const int Y;
};

class TFormScreen : public QDialog {
    Q_OBJECT

public:
    // Builds every control with its object name; captures nothing yet.
    TFormScreen();
    ~TFormScreen() override;

    // Sizes the magnifier bitmap to ImagePart.
    void FormCreate();

    // Captures the desktop into the picture and makes the window cover the desktop exactly.
    // Throws Exception when the desktop cannot be read.
    void PrepareScreen();
    // The colour of the last update; kept after the window has hidden.
    TColor PickedColor() const;

    void UpdateAt(int X, int Y);
    TColor SampleColor(int IX, int IY, int S) const;
    void DrawMagnifier(int IX, int IY, int S);
    void PlaceInfoPanel(int X, int Y, int IX, int IY);
    QRect MonitorRectAt(int X, int Y) const;
    void UpdateLabels(TColor c);
    // Ends the modal show with Accepted or Rejected; hides the window when it is not modal.
    void FinishPick(bool Accept);

    // The back-end PrepareScreen captures with. Until one is set, the X11 desktop is used.
    void SetDesktopCapture(std::unique_ptr<TDesktopCapture> Capture);
    // Where PrepareScreen learns the monitors. Until one is set, CurrentScreenLayout.
    void SetScreenLayoutSource(std::function<TScreenLayout()> Source);

    const QImage& Picture() const { return FPicture; }
    const QImage& Magnifier() const { return FMagnifier; }

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void FormShow();
    void FormHide();
    void FormKeyDown(const QKeyEvent& Key);
    void MoveCursorBy(int dx, int dy);
    QPoint DevicePointInWindow(QPointF Local) const;

    QImage FPicture;
    QImage FMagnifier;
    TColor FPickedColor = 0;
    TScreenLayout FLayout;
    std::function<TScreenLayout()> FLayoutSource;
    std::unique_ptr<TDesktopCapture> FCapture;
    std::unique_ptr<QObject> FHook;  // the installed mouse hook; null when none is installed
    bool FCursorOverridden = false;
    bool FKeyboardGrabPending = false;

    QWidget* Image = nullptr;
    QFrame* PanelPickColor = nullptr;
    QWidget* ShapeColor = nullptr;
    QWidget* ImagePart = nullptr;
    QLabel* LabelRGB = nullptr;
    QLabel* LabelHLS = nullptr;
    QLabel* LabelHSV = nullptr;
    QLabel* LabelCMYK = nullptr;
    QLabel* LabelPos = nullptr;
    QLabel* LabelSpotSize = nullptr;

    friend class TPickerMouseHook;
};
