#pragma once
// The screen picker: a borderless, stay-on-top window over the whole virtual desktop that
// shows a frozen picture of it. An information panel follows the pointer with the averaged
// colour under it, a magnified view and the colour's four models. A left click or Enter
// accepts (modal result Accepted), a right click or Escape cancels (Rejected); the arrow keys
// move the pointer by one pixel, or ten with Ctrl.
//
// Coordinates: the picture holds one pixel per device pixel. Screen positions handed to
// UpdateAt and the placement of the panel are in device pixels of the desktop, which are Qt's
// screen coordinates wherever the device pixel ratio is 1. The windows that cover the desktop
// and their mapping to device pixels are TPickerCover's; the panel is TPickerPanel.
#include <memory>
#include <optional>

#include <QDialog>

#include "capture/PickPlatform.h"
#include "colour/MyColorModel.h"
#include "windows/PickerCover.h"
#include "windows/PickerPanel.h"

class TPickerMouseHook;

class TFormScreen : public QDialog {
    Q_OBJECT

public:
    // Builds every control with its object name; captures nothing yet.
    TFormScreen();
    ~TFormScreen() override;

    // Sizes the magnifier bitmap to ImagePart.
    void FormCreate() { PanelPickColor->FormCreate(); }
    // Makes what every pick needs ready ahead of the first: the picker's native windows, the
    // cursor and the pictures of the panel's texts.
    void PrepareWindows();

    // Takes Desktop as the picture and makes the window (or the windows, one per screen) cover
    // the desktop exactly.
    void PrepareScreen(TDesktopPicture Desktop);
    // The colour of the last update; kept after the window has hidden.
    TColor PickedColor() const { return PanelPickColor->Color(); }

    void UpdateAt(int X, int Y);
    void UpdateLabels(TColor c) { PanelPickColor->UpdateLabels(c); }
    // Ends the modal show with Accepted or Rejected; hides the window when it is not modal.
    void FinishPick(bool Accept);

    // Showing the window runs FormShow before the windows map, so that they show the panel
    // with the picture.
    void setVisible(bool Visible) override;

    // The desktop the picker runs on; the program sets it once, before the first pick.
    void SetPickPlatform(std::unique_ptr<TPickPlatform> Platform)
    {
        FPlatform = std::move(Platform);
    }
    TPickPlatform& PickPlatform();

    // The picture of the pick being shown; null while the picker is closed.
    const TPicture* Picture() const { return FCover.Picture().get(); }
    const QImage& Magnifier() const { return PanelPickColor->Magnifier(); }

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    QPaintEngine* paintEngine() const override;

private:
    void FormShow();
    void ShowMapped();
    void FormHide();
    void FormKeyDown(const QKeyEvent& Key);
    void MoveCursorBy(QPoint Step);

    std::unique_ptr<TPickPlatform> FPlatform;
    std::optional<QPoint> FPointer; // where the last update ran, in device pixels
    int FPointerSpot = 0; // and with which spot size
    std::unique_ptr<TPickerMouseHook> FHook; // null when no hook is installed
    bool FCursorOverridden = false;
    bool FKeyboardGrabPending = false;

    TPickerPanel* PanelPickColor = nullptr;
    TPickerCover FCover;
};
