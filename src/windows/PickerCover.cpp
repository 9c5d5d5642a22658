#include "windows/PickerCover.h"

#include <algorithm>
#include <cmath>

#include <QBackingStore>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "windows/PickerViews.h"

namespace {

// A device position divided by the ratio and multiplied again may land a hair below the
// integer; Wayland's own positions lie at least 1/256 pixel apart, so this keeps both exact.
constexpr qreal DeviceRoundingSlack = 1.0 / 1024;
// The panel as a window of its own over a picture that shows itself: placed by the program
// alone, never focused.
constexpr Qt::WindowFlags PanelWindowFlags = Qt::Tool | Qt::FramelessWindowHint |
    Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
constexpr Qt::WindowFlags ScreenWindowFlags =
    Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

QImage InMemory(const TPicture* Picture)
{
    return Picture != nullptr && Picture->InMemory() != nullptr ? *Picture->InMemory() : QImage();
}

} // namespace

TPickerCover::TPickerCover(QWidget& Picker, QWidget& Panel) : FPicker(Picker), FPanel(Panel)
{
    auto* view = new TPictureView(&Picker);
    view->setObjectName(QStringLiteral("Image"));
    view->lower();
    FSurfaces.push_back({&Picker, view, QPoint(), 1});
}

TPickerCover::~TPickerCover() = default;

void TPickerCover::Prepare(bool PicturesShowThemselves)
{
    FPicker.winId();
    SetPictureShowsItself(PicturesShowThemselves);
}

void TPickerCover::Cover(TDesktopPicture Desktop, bool OneWindowPerScreen)
{
    FLayout = std::move(Desktop.Layout);
    FFiltered = std::move(Desktop.Filtered);
    FPicture = std::move(Desktop.Picture);
    if (OneWindowPerScreen)
        CoverScreens();
    else
        CoverDesktop();
    ShowPicture();
}

bool TPickerCover::IsApproximate(QPoint Device) const
{
    return std::any_of(FFiltered.cbegin(), FFiltered.cend(),
                       [&](const QRect& R) { return R.contains(Device); });
}

void TPickerCover::CoverDesktop()
{
    const qreal ratio = FLayout.PixelRatio;
    const QSize logical(int(std::lround(FLayout.Desktop.width() / ratio)),
                        int(std::lround(FLayout.Desktop.height() / ratio)));
    FPicker.setGeometry(QRect(FLayout.Desktop.topLeft(), logical));
    FSurfaces.front().View->setGeometry(FPicker.rect());
    FSurfaces.front().Origin = FLayout.Desktop.topLeft();
    FSurfaces.front().Ratio = ratio;
    FPicker.winId();
}

// Each of Qt's screens, in the layout's order, gets a full-screen window showing its monitor's
// part of the picture; windows of screens that went away are dropped.
void TPickerCover::CoverScreens()
{
    // Without the window manager's placement a Wayland window could not be shown at all. Set
    // once: a change of the flags makes Qt create the native window anew.
    if (FPicker.windowFlags() != ScreenWindowFlags)
        FPicker.setWindowFlags(ScreenWindowFlags);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const qsizetype count = std::min(screens.size(), FLayout.Monitors.size());
    while (qsizetype(FSurfaces.size()) > std::max<qsizetype>(count, 1)) {
        delete FSurfaces.back().Window;
        FSurfaces.pop_back();
    }
    while (qsizetype(FSurfaces.size()) < count) {
        auto* window = new QWidget(&FPicker, ScreenWindowFlags);
        window->setObjectName(QStringLiteral("ScreenWindow%1").arg(FSurfaces.size()));
        window->setAttribute(Qt::WA_OpaquePaintEvent);
        // The keys of the other screens' windows are the picker's keys too.
        window->installEventFilter(&FPicker);
        FSurfaces.push_back({window, new TPictureView(window), QPoint(), 1});
    }
    for (qsizetype i = 0; i < count; ++i) {
        TSurface& surface = FSurfaces[size_t(i)];
        surface.Origin = FLayout.Monitors[i].topLeft();
        surface.Ratio = MonitorRatio(FLayout, i);
        surface.Window->setScreen(screens[i]);
        // The picker itself a pixel short until the compositor makes it full-screen: sway
        // shows a new window only once it has committed after acking that configure, and Qt
        // 6.4 commits at once only where the size changes (otherwise at its next frame, after
        // sway's 200 ms timeout). The other screens' windows keep the size they ask for.
        const QSize shortBy(0, i == 0 ? 1 : 0);
        surface.Window->setGeometry(
            QRect(screens[i]->geometry().topLeft(), screens[i]->geometry().size() - shortBy));
        surface.View->setGeometry(QRect(QPoint(0, 0), screens[i]->geometry().size()));
    }
    FPicker.setWindowState(Qt::WindowFullScreen);
}

// The picture shows itself where every window lets it; otherwise Qt paints it from memory,
// read from the display server where it is kept there.
void TPickerCover::ShowPicture()
{
    bool showsItself = FPicture != nullptr;
    for (const TSurface& surface : FSurfaces) {
        surface.Window->winId();
        if (showsItself)
            showsItself = FPicture->ShowIn(*surface.Window->windowHandle(),
                                           surface.Origin - FLayout.Desktop.topLeft());
    }
    if (!showsItself && FPicture != nullptr) {
        for (const TSurface& surface : FSurfaces)
            FPicture->StopShowingIn(*surface.Window->windowHandle());
        if (FPicture->InMemory() == nullptr)
            FPicture = std::make_shared<TMemoryPicture>(
                FPicture->Read(QRect(QPoint(0, 0), FPicture->Size())).Pixels);
    }
    SetPictureShowsItself(showsItself);
    const QImage pixels = showsItself ? QImage() : InMemory(FPicture.get());
    for (const TSurface& surface : FSurfaces)
        surface.View->SetPicture(pixels, surface.Ratio, surface.Origin - FLayout.Desktop.topLeft());
}

// The picker's own painting is the picture's, and the panel goes above it as a window with a
// backing store of its size; or the picture view paints and the panel is a child. The choice
// stays from pick to pick as long as the picture's answer does.
void TPickerCover::SetPictureShowsItself(bool ShowsItself)
{
    if (ShowsItself == FPictureShowsItself)
        return;
    FPictureShowsItself = ShowsItself;
    FPicker.setAttribute(Qt::WA_PaintOnScreen, ShowsItself);
    for (const TSurface& surface : FSurfaces)
        surface.View->setVisible(!ShowsItself);
    FPanel.setParent(&FPicker, ShowsItself ? PanelWindowFlags : Qt::WindowFlags(Qt::Widget));
    FPanel.hide();
    if (ShowsItself)
        FPanel.winId();
}

void TPickerCover::WillMap()
{
    if (FPicture != nullptr)
        FPicture->WillMap();
}

void TPickerCover::Mapped()
{
    if (FPicture != nullptr)
        FPicture->Mapped();
}

void TPickerCover::ShowOtherWindows()
{
    for (size_t i = 1; i < FSurfaces.size(); ++i)
        FSurfaces[i].Window->showFullScreen();
}

void TPickerCover::HideOtherWindows()
{
    for (size_t i = 1; i < FSurfaces.size(); ++i)
        FSurfaces[i].Window->hide();
}

// A closed picker keeps neither the picture, so that the display server can free it, nor the
// backing stores, which Qt makes anew at the next show. The windows themselves stay.
void TPickerCover::Release()
{
    for (const TSurface& surface : FSurfaces) {
        surface.View->SetPicture(QImage(), 1, QPoint());
        if (FPicture != nullptr && surface.Window->windowHandle() != nullptr)
            FPicture->StopShowingIn(*surface.Window->windowHandle());
        if (QBackingStore* store = surface.Window->backingStore())
            store->resize(QSize(1, 1));
    }
    // The panel's own window keeps its backing store too, made anew at its next showing.
    if (QBackingStore* store = FPanel.isWindow() ? FPanel.backingStore() : nullptr)
        store->resize(QSize(1, 1));
    FPicture.reset();
    FFiltered.clear();
}

bool TPickerCover::IsPickerWindow(const QObject* Window) const
{
    return SurfaceOf(Window) != nullptr || (FPanel.isWindow() && Window == FPanel.windowHandle());
}

std::optional<QPoint> TPickerCover::DevicePointOn(const QObject* Window,
                                                  const QSinglePointEvent& Event) const
{
    if (const TSurface* surface = SurfaceOf(Window))
        return DevicePointInWindow(*surface, Event.position());
    // The panel's window moves under queued events; the server's root position stays true.
    if (IsPickerWindow(Window))
        return DevicePointFromGlobal(Event.globalPosition());
    return std::nullopt;
}

const TPickerCover::TSurface* TPickerCover::SurfaceOf(const QObject* Window) const
{
    for (const TSurface& surface : FSurfaces) {
        if (surface.Window->windowHandle() == Window)
            return &surface;
    }
    return nullptr;
}

// The window whose monitor holds the picture point; the first one where none does.
const TPickerCover::TSurface& TPickerCover::SurfaceAt(QPoint PicturePoint) const
{
    const QPoint device = PicturePoint + FLayout.Desktop.topLeft();
    for (size_t i = 1; i < FSurfaces.size(); ++i) {
        if (FLayout.Monitors[qsizetype(i)].contains(device))
            return FSurfaces[i];
    }
    return FSurfaces.front();
}

// The device pixel under a window position: positions arrive fractional on Wayland, and the
// pixel is the one the position lies in.
QPoint TPickerCover::DevicePointInWindow(const TSurface& Surface, QPointF Local) const
{
    return Surface.Origin +
        QPoint(int(std::floor(Local.x() * Surface.Ratio + DeviceRoundingSlack)),
               int(std::floor(Local.y() * Surface.Ratio + DeviceRoundingSlack)));
}

qreal TPickerCover::RatioAt(QPoint Device) const
{
    return SurfaceAt(Device - FLayout.Desktop.topLeft()).Ratio;
}

void TPickerCover::PlacePanel(QPoint Device, QSize PanelSize)
{
    const QPoint picturePoint = Device - FLayout.Desktop.topLeft();
    const QPoint place = InfoPanelPlace(FLayout, Device, picturePoint, PanelSize);
    // The panel lives in the window under the pointer, placed relative to that window's part.
    const TSurface& surface = SurfaceAt(picturePoint);
    if (QWidget* left = FPanel.parentWidget(); left != surface.Window) {
        const QRect vacated = FPanel.geometry();
        FPanel.setParent(surface.Window);
        FPanel.raise();
        // The window the panel left shows the picture there again.
        left->update(vacated);
    }
    const QPoint local = place - (surface.Origin - FLayout.Desktop.topLeft());
    const QPoint logical(int(std::lround(local.x() / surface.Ratio)),
                         int(std::lround(local.y() / surface.Ratio)));
    FPanel.move(FPanel.isWindow() ? surface.Window->mapToGlobal(logical) : logical);
}
