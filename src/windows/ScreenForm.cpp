#include "windows/ScreenForm.h"

#include <algorithm>

#include <malloc.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "base/Exception.h"
#include "colour/MyCursors.h"
#include "shell/MySettings.h"
#include "windows/PickerKeys.h"
#include "windows/PickerMouseHook.h"

namespace {

constexpr Qt::WindowFlags ManagedFlags =
    Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

} // namespace

TFormScreen::TFormScreen() : PanelPickColor(new TPickerPanel(this)), FCover(*this, *PanelPickColor)
{
    setObjectName(QStringLiteral("FormScreen"));
    // Bypassing the window manager keeps it from placing, constraining or animating the window;
    // the keyboard is grabbed explicitly while the window is shown.
    setWindowFlags(ManagedFlags | Qt::BypassWindowManagerHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A window destroyed while shown gets no hide event here any more, yet its cursor and hook
// must not outlive it.
TFormScreen::~TFormScreen()
{
    FormHide();
}

void TFormScreen::PrepareWindows()
{
    if (FPlatform == nullptr)
        return;
    FCover.Prepare(!FPlatform->WindowSystem().OneWindowPerScreen() &&
                   FPlatform->Source().PicturesShowThemselves());
    ScreenCursor(crBlendedCrosshair);
    PanelPickColor->PrepareTexts();
}

void TFormScreen::SetPickPlatform(std::unique_ptr<TPickPlatform> Platform)
{
    FPlatform = std::move(Platform);
    if (FPlatform != nullptr && FPlatform->WindowSystem().PickerNeedsWindowManager()) {
        setWindowFlags(ManagedFlags);
        setWindowState(Qt::WindowFullScreen);
    }
}

TPickPlatform& TFormScreen::PickPlatform()
{
    if (FPlatform == nullptr)
        throw Exception("The screen picker has no pick platform");
    return *FPlatform;
}

void TFormScreen::PrepareScreen(TDesktopPicture Desktop)
{
    FCover.Cover(std::move(Desktop), PickPlatform().WindowSystem().OneWindowPerScreen());
}

void TFormScreen::UpdateAt(int X, int Y)
{
    const TPicture* picture = FCover.Picture().get();
    if (picture == nullptr)
        return;
    const int S = ValidatePickerSpotSize(Settings.PickerSpotSize);
    // The pointer entering a window reports again where it already was; the panel shows that.
    if (PanelPickColor->isVisible() && FPointer == QPoint(X, Y) && FPointerSpot == S)
        return;
    FPointer = QPoint(X, Y);
    FPointerSpot = S;
    const QPoint point = *FPointer - FCover.Layout().Desktop.topLeft();
    // The panel moves first: Qt scrolls its pixels along, and the changes below repaint only
    // their own rectangles at the new place.
    FCover.PlacePanel(*FPointer, PanelPickColor->DeviceSize(FCover.RatioAt(*FPointer)));
    PanelPickColor->ShowSample(*picture, point, S, *FPointer, FCover.IsApproximate(*FPointer));
    // A panel of its own maps only above the mapped picker.
    if (!PanelPickColor->isVisible() && (isVisible() || !FCover.PanelIsWindow())) {
        PanelPickColor->show();
        PanelPickColor->raise();
    }
}

void TFormScreen::FinishPick(bool Accept)
{
    // Hiding ends exec()'s loop as done() would; done() closes the window, and Qt destroys a
    // closed window's native window, so every pick would make a new one.
    const int result = Accept ? QDialog::Accepted : QDialog::Rejected;
    setResult(result);
    hide();
    Q_EMIT finished(result);
    Q_EMIT Accept ? accepted() : rejected();
}

void TFormScreen::setVisible(bool Visible)
{
    const bool showing = Visible && !isVisible();
    if (showing) {
        FormShow();
        FCover.WillMap();
    }
    QDialog::setVisible(Visible);
    if (showing && isVisible())
        ShowMapped();
}

// Qt asks for an engine only to paint on the screen, which the picture does by itself, as the
// window's own background.
QPaintEngine* TFormScreen::paintEngine() const
{
    return nullptr;
}

bool TFormScreen::event(QEvent* Event)
{
    switch (int(Event->type())) {
    case WM_PICKER_MOVE:
        // A move still queued when the pick ended changes neither the colour nor the hidden
        // picker, which has let its picture go.
        if (isVisible()) {
            const QPoint device = static_cast<TPickerMoveEvent*>(Event)->Position;
            UpdateAt(device.x(), device.y());
        }
        return true;
    case WM_PICKER_ACCEPT:
        FinishPick(true);
        return true;
    case WM_PICKER_CANCEL:
        FinishPick(false);
        return true;
    default:
        return QDialog::event(Event);
    }
}

// The keyboard can be grabbed only once the server has mapped the window, which its first
// expose tells. The keys of the other screens' windows are the picker's keys too.
bool TFormScreen::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress && Watched != this && Watched != windowHandle()) {
        FormKeyDown(*static_cast<QKeyEvent*>(Event));
        return true;
    }
    if (Event->type() == QEvent::Expose && FKeyboardGrabPending && Watched == windowHandle() &&
        windowHandle()->isExposed()) {
        FKeyboardGrabPending = false;
        activateWindow();
        grabKeyboard();
    }
    return QDialog::eventFilter(Watched, Event);
}

void TFormScreen::hideEvent(QHideEvent* Event)
{
    QDialog::hideEvent(Event);
    if (!Event->spontaneous()) {
        FormHide();
        FCover.Release();
        PanelPickColor->ReleaseLines();
        // What the pick took from the heap (events, the panel's first picture, the windows'
        // bookkeeping) goes back to the system, not kept until the next pick.
        malloc_trim(0);
    }
}

// Before the windows map: the cursor, and the first update at the pointer, so that the panel
// shows from the moment the picture does.
void TFormScreen::FormShow()
{
    PanelPickColor->hide();
    QGuiApplication::setOverrideCursor(ScreenCursor(crBlendedCrosshair));
    FCursorOverridden = true;
    FPointer.reset();
    if (const std::optional<QPoint> pointer = PickPlatform().WindowSystem().PointerPosition())
        UpdateAt(pointer->x(), pointer->y());
    if (FPointer && FCover.PanelIsWindow())
        PickPlatform().WindowSystem().ShowBeforeMap(
            *PanelPickColor->windowHandle(), PanelPickColor->Rendered(FCover.Layout().PixelRatio));
}

void TFormScreen::ShowMapped()
{
    FCover.ShowOtherWindows();
    // Before the panel shows, which must stand above the window.
    raise();
    activateWindow();
    if (FPointer && !PanelPickColor->isVisible()) {
        PanelPickColor->show();
        PanelPickColor->raise();
    }
    FCover.Mapped();
    FHook = std::make_unique<TPickerMouseHook>(*this, FCover);
    FKeyboardGrabPending = true;
    windowHandle()->installEventFilter(this);
}

void TFormScreen::FormHide()
{
    if (FCursorOverridden) {
        QGuiApplication::restoreOverrideCursor();
        FCursorOverridden = false;
    }
    FHook.reset();
    PanelPickColor->hide();
    FCover.HideOtherWindows();
    FKeyboardGrabPending = false;
    if (windowHandle() != nullptr)
        windowHandle()->removeEventFilter(this);
    releaseKeyboard();
}

void TFormScreen::keyPressEvent(QKeyEvent* Event)
{
    FormKeyDown(*Event);
}

void TFormScreen::FormKeyDown(const QKeyEvent& Key)
{
    const TPickerKey key = PickerKey(Key);
    switch (key.Action) {
    // Posted like a click, so that the pointer moves posted before the key are sampled first.
    case TPickerKeyAction::pkaAccept:
        QCoreApplication::postEvent(this, new QEvent(WM_PICKER_ACCEPT));
        break;
    case TPickerKeyAction::pkaCancel:
        QCoreApplication::postEvent(this, new QEvent(WM_PICKER_CANCEL));
        break;
    case TPickerKeyAction::pkaMove:
        MoveCursorBy(key.Step);
        break;
    case TPickerKeyAction::pkaNone:
        break;
    }
}

// The window system keeps the pointer on the screen, and the move comes back through the hook
// like any other. Where the pointer cannot be moved (Wayland), the picker moves a point of its
// own, from where the last update ran, kept on the picture.
void TFormScreen::MoveCursorBy(QPoint Step)
{
    TWindowSystem& windowSystem = PickPlatform().WindowSystem();
    std::optional<QPoint> pointer = windowSystem.PointerPosition();
    if (!pointer)
        pointer = FPointer;
    if (!pointer)
        return;
    const QPoint target = *pointer + Step;
    if (windowSystem.MovePointer(target))
        return;
    const QRect& desktop = FCover.Layout().Desktop;
    UpdateAt(std::clamp(target.x(), desktop.left(), desktop.right()),
             std::clamp(target.y(), desktop.top(), desktop.bottom()));
}
