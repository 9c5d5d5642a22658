#include "windows/ScreenForm.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QBackingStore>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "capture/PictureSampling.h"
#include "colour/MyCursors.h"
#include "shell/MySettings.h"
#include "windows/PickerViews.h"

namespace {

constexpr QSize PanelSize(185, 163);
constexpr int LabelLeftEdge = 6;
constexpr int LabelRightEdge = 179;
constexpr int LabelHeight = 16;
constexpr int LargestLabelPixels = 12;
constexpr int SmallestLabelPixels = 7;
// Marks the colour of a screen that the desktop scaled before handing its picture over.
const QString FilteredMark = QStringLiteral("\u2248 ");
// A device position divided by the ratio and multiplied again may land a hair below the
// integer; Wayland's own positions lie at least 1/256 pixel apart, so this keeps both exact.
constexpr qreal DeviceRoundingSlack = 1.0 / 1024;
// The capture buffer is made ready once the program has started and stood idle this long, and
// given back after this long without a pick.
constexpr std::chrono::milliseconds PrepareAfterStart(1500);
constexpr std::chrono::minutes KeepCaptureUnused(5);
// The panel as a window of its own over a picture the platform puts: placed by the program
// alone, never focused.
constexpr Qt::WindowFlags PanelWindowFlags = Qt::Tool | Qt::FramelessWindowHint |
    Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

// The largest pixel size at which the widest texts of each label line leave a gap between
// them: the labels' places are fixed, so a larger font would run the texts into each other.
QFont PanelFont(QFont Font)
{
    const struct {
        QString Left, Right;
    } widestLines[] = {
        {QStringLiteral("RGB (255,255,255)"), QStringLiteral("-1920x1080")},
        {FilteredMark + QStringLiteral("RGB (255,255,255)"), QStringLiteral("3839x2159")},
        {QStringLiteral("CMYK (100,100,100,100)"), QStringLiteral("9x9")},
    };
    constexpr int gap = 8;
    constexpr int lineWidth = LabelRightEdge - LabelLeftEdge;
    for (int pixels = LargestLabelPixels; pixels >= SmallestLabelPixels; --pixels) {
        Font.setPixelSize(pixels);
        const QFontMetrics metrics(Font);
        const bool fits = metrics.height() <= LabelHeight &&
            std::all_of(std::begin(widestLines), std::end(widestLines), [&](const auto& Line) {
                              return metrics.horizontalAdvance(Line.Left) + gap +
                                  metrics.horizontalAdvance(Line.Right) <=
                                  lineWidth;
                          });
        if (fits)
            return Font;
    }
    return Font; // the smallest size, for a font too wide at every size
}

TPanelText* NewLabel(QWidget* Parent, TStaticTexts& Texts, const char* Name, int X, int Y)
{
    auto* label = new TPanelText(Parent, Texts);
    label->setObjectName(QString::fromLatin1(Name));
    label->setGeometry(X, Y, LabelRightEdge - X, LabelHeight);
    return label;
}

// A label anchored to the panel's top right: it keeps its right edge and grows to the left
// when its text needs more room than it was designed with.
void SetRightAnchoredText(TPanelText& Label, const QString& Text)
{
    Label.setText(Text);
    const int right = Label.geometry().right();
    const int width = std::max(Label.width(), Label.TextWidth());
    if (width != Label.width())
        Label.setGeometry(right - width + 1, Label.y(), width, Label.height());
}

QString Numbers(const char* Prefix, std::initializer_list<int32_t> Values)
{
    QString text = QString::fromLatin1(Prefix) + QLatin1String(" (");
    bool first = true;
    for (const int32_t value : Values) {
        if (!first)
            text += QLatin1Char(',');
        text += QString::number(value);
        first = false;
    }
    return text + QLatin1Char(')');
}

} // namespace

// The thread's mouse hook: an application-wide event filter that posts the pointer's moves
// and presses on the picker's windows (the panel's own included) to the picker and never
// swallows an event. It looks only at events for the windows themselves (QWindows), so that an
// event passed on from a child widget to its parents is posted once. The pointer's arrival on
// a window counts as a move: on Wayland it is the first event a newly entered screen gets.
class TPickerMouseHook final : public QObject {
public:
    explicit TPickerMouseHook(TFormScreen& Form) : FForm(Form) { }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        try {
            if (!FForm.isVisible() || !FForm.IsPickerWindow(Watched))
                return false;
            switch (Event->type()) {
            case QEvent::Enter:
            case QEvent::MouseMove: {
                const std::optional<QPoint> device =
                    FForm.DevicePointOn(Watched, *static_cast<QSinglePointEvent*>(Event));
                if (device)
                    QCoreApplication::postEvent(&FForm,
                                                new TPickerMoveEvent(device->x(), device->y()));
                break;
            }
            case QEvent::MouseButtonPress: {
                const Qt::MouseButton button = static_cast<QMouseEvent*>(Event)->button();
                if (button == Qt::LeftButton)
                    QCoreApplication::postEvent(&FForm, new QEvent(WM_PICKER_ACCEPT));
                else if (button == Qt::RightButton)
                    QCoreApplication::postEvent(&FForm, new QEvent(WM_PICKER_CANCEL));
                break;
            }
            default:
                break;
            }
        } catch (...) {
            // A failure in the hook must never keep the event from the rest of the program.
        }
        return false;
    }

private:
    TFormScreen& FForm;
};

TFormScreen::TFormScreen()
{
    setObjectName(QStringLiteral("FormScreen"));
    // Bypassing the window manager keeps it from placing, constraining or animating the window;
    // the keyboard is grabbed explicitly while the window is shown.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::BypassWindowManagerHint);
    setAttribute(Qt::WA_OpaquePaintEvent);

    Image = new TPictureView(this, FPicture);
    Image->setObjectName(QStringLiteral("Image"));
    FSurfaces.push_back({this, Image, QPoint()});

    PanelPickColor = new TInfoPanel(this);
    PanelPickColor->setObjectName(QStringLiteral("PanelPickColor"));
    PanelPickColor->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelPickColor->setGeometry(QRect(QPoint(0, 0), PanelSize));
    PanelPickColor->setFont(PanelFont(PanelPickColor->font()));
    PanelPickColor->hide();

    ShapeColor = new TColorShape(PanelPickColor, FPickedColor);
    ShapeColor->setObjectName(QStringLiteral("ShapeColor"));
    ShapeColor->setGeometry(6, 6, 84, 84);

    ImagePart = new TBitmapView(PanelPickColor, FMagnifier);
    ImagePart->setObjectName(QStringLiteral("ImagePart"));
    ImagePart->setGeometry(94, 6, 84, 84);

    LabelRGB = NewLabel(PanelPickColor, FTexts, "LabelRGB", LabelLeftEdge, 94);
    LabelHLS = NewLabel(PanelPickColor, FTexts, "LabelHLS", LabelLeftEdge, 110);
    LabelHSV = NewLabel(PanelPickColor, FTexts, "LabelHSV", LabelLeftEdge, 126);
    LabelCMYK = NewLabel(PanelPickColor, FTexts, "LabelCMYK", LabelLeftEdge, 142);
    LabelPos = NewLabel(PanelPickColor, FTexts, "LabelPos", 119, 94);
    LabelPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelSpotSize = NewLabel(PanelPickColor, FTexts, "LabelSpotSize", 115, 142);
    LabelSpotSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A window destroyed while shown gets no hide event here any more, yet its cursor and hook
// must not outlive it.
TFormScreen::~TFormScreen()
{
    FormHide();
}

void TFormScreen::FormCreate()
{
    FMagnifier = QImage(ImagePart->size(), QImage::Format_RGB32);
    FMagnifier.fill(Qt::white);
    FMagnifierTable.emplace(FMagnifier.size());
    FPrepareTimer.setSingleShot(true);
    FPrepareTimer.setInterval(PrepareAfterStart);
    connect(&FPrepareTimer, &QTimer::timeout, this, &TFormScreen::PrepareCapture);
    FReleaseTimer.setSingleShot(true);
    FReleaseTimer.setInterval(KeepCaptureUnused);
    connect(&FReleaseTimer, &QTimer::timeout, this, [this] {
        if (!isVisible())
            PickPlatform().ReleaseCapture();
    });
    FPrepareTimer.start();
}

void TFormScreen::PrepareCapture()
{
    FPrepareTimer.stop();
    PickPlatform().PrepareCapture();
    FReleaseTimer.start();
    // The picker's windows are made now too, where they do not depend on the screens.
    if (PickPlatform().OneWindowPerScreen())
        return;
    winId();
    UsePicturePut(PickPlatform().PutsPictures(*windowHandle()));
    if (FPutPicture)
        PanelPickColor->winId();
}

void TFormScreen::SetPickPlatform(std::unique_ptr<TPickPlatform> Platform)
{
    FPlatform = std::move(Platform);
}

TPickPlatform& TFormScreen::PickPlatform()
{
    if (FPlatform == nullptr)
        FPlatform = LoadPickPlatform();
    return *FPlatform;
}

void TFormScreen::PrepareScreen(TDesktopPicture Desktop)
{
    // The pick has come before the idle moment.
    FPrepareTimer.stop();
    FLayout = std::move(Desktop.Layout);
    FFiltered = std::move(Desktop.Filtered);
    FPicture = std::move(Desktop.Picture);
    FPicture.setDevicePixelRatio(FLayout.PixelRatio);
    if (PickPlatform().OneWindowPerScreen()) {
        UsePicturePut(false);
        CoverScreens();
        return;
    }
    const QSize logical(int(std::lround(FLayout.Desktop.width() / FLayout.PixelRatio)),
                        int(std::lround(FLayout.Desktop.height() / FLayout.PixelRatio)));
    setGeometry(QRect(FLayout.Desktop.topLeft(), logical));
    Image->setGeometry(rect());
    FSurfaces.front().Origin = FLayout.Desktop.topLeft();
    Image->SetOrigin(QPoint(0, 0));
    winId();
    UsePicturePut(PickPlatform().CanPutPicture(*windowHandle(), FPicture));
}

// The window's own painting is the platform's put, and the panel goes above it as a window
// with a backing store of its size; or the picture view paints and the panel is its sibling.
// The choice stays from pick to pick as long as the platform's answer does.
void TFormScreen::UsePicturePut(bool Put)
{
    if (Put == FPutPicture)
        return;
    FPutPicture = Put;
    setAttribute(Qt::WA_PaintOnScreen, Put);
    Image->setVisible(!Put);
    PanelPickColor->setParent(this, Put ? PanelWindowFlags : Qt::WindowFlags(Qt::Widget));
    PanelPickColor->hide();
}

// Qt maps the window at the end of its showing. A put sent right after, in order on the same
// connection, shows the picture as soon as the server has mapped the window, without waiting
// until Qt has heard of the mapping; the paint Qt then asks for has nothing new to show. The
// rest of the showing's work follows, while the server copies the picture.
void TFormScreen::setVisible(bool Visible)
{
    const bool shown = !isVisible() && Visible;
    QDialog::setVisible(Visible);
    if (!shown || !isVisible())
        return;
    if (FPutPicture) {
        PutPicture(rect());
        FMappingPut = true;
    }
    FormShow();
}

void TFormScreen::paintEvent(QPaintEvent* Event)
{
    if (!FPutPicture)
        return;
    if (std::exchange(FMappingPut, false) && (QRegion(rect()) - Event->region()).isEmpty())
        return;
    PutPicture(Event->region());
}

void TFormScreen::PutPicture(const QRegion& Region)
{
    const qreal ratio = FLayout.PixelRatio;
    for (const QRect& rect : Region) {
        const QRect device =
            QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio)
                .toAlignedRect();
        PickPlatform().PutPicture(*windowHandle(), FPicture, device);
    }
}

// Qt asks for an engine only to paint on the screen, which the platform's put does instead.
QPaintEngine* TFormScreen::paintEngine() const
{
    return nullptr;
}

// Each of Qt's screens, in the layout's order, gets a full-screen window showing its monitor's
// part of the picture; windows of screens that went away are dropped.
void TFormScreen::CoverScreens()
{
    // Without the window manager's placement a Wayland window could not be shown at all. Set
    // once: a change of the flags makes Qt create the native window anew.
    const Qt::WindowFlags placed = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (windowFlags() != placed)
        setWindowFlags(placed);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const qsizetype count = std::min(screens.size(), FLayout.Monitors.size());
    while (qsizetype(FSurfaces.size()) > std::max<qsizetype>(count, 1)) {
        delete FSurfaces.back().Window;
        FSurfaces.pop_back();
    }
    while (qsizetype(FSurfaces.size()) < count) {
        auto* window =
            new QWidget(this, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window->setObjectName(QStringLiteral("ScreenWindow%1").arg(FSurfaces.size()));
        window->setAttribute(Qt::WA_OpaquePaintEvent);
        window->installEventFilter(this);
        auto* view = new TPictureView(window, FPicture);
        FSurfaces.push_back({window, view, QPoint()});
    }
    for (qsizetype i = 0; i < count; ++i) {
        TSurface& surface = FSurfaces[size_t(i)];
        surface.Origin = FLayout.Monitors[i].topLeft();
        surface.Window->setScreen(screens[i]);
        surface.Window->setGeometry(screens[i]->geometry());
        surface.View->setGeometry(QRect(QPoint(0, 0), screens[i]->geometry().size()));
        surface.View->SetOrigin(surface.Origin - FLayout.Desktop.topLeft());
    }
    setWindowState(Qt::WindowFullScreen);
}

void TFormScreen::ShowScreenWindows()
{
    for (size_t i = 1; i < FSurfaces.size(); ++i)
        FSurfaces[i].Window->showFullScreen();
}

bool TFormScreen::IsPickerWindow(const QObject* Window) const
{
    return SurfaceOf(Window) != nullptr ||
        (PanelPickColor->isWindow() && Window == PanelPickColor->windowHandle());
}

std::optional<QPoint> TFormScreen::DevicePointOn(const QObject* Window,
                                                 const QSinglePointEvent& Event) const
{
    if (const TSurface* surface = SurfaceOf(Window))
        return DevicePointInWindow(*surface, Event.position());
    // The panel's window moves under queued events; the server's root position stays true.
    if (IsPickerWindow(Window))
        return DevicePointFromGlobal(Event.globalPosition());
    return std::nullopt;
}

const TFormScreen::TSurface* TFormScreen::SurfaceOf(const QObject* Window) const
{
    for (const TSurface& surface : FSurfaces) {
        if (surface.Window->windowHandle() == Window)
            return &surface;
    }
    return nullptr;
}

// The window whose monitor holds the picture point; the first one where none does.
const TFormScreen::TSurface& TFormScreen::SurfaceAt(QPoint Picture) const
{
    const QPoint device = Picture + FLayout.Desktop.topLeft();
    for (size_t i = 1; i < FSurfaces.size(); ++i) {
        if (FLayout.Monitors[qsizetype(i)].contains(device))
            return FSurfaces[i];
    }
    return FSurfaces.front();
}

TColor TFormScreen::PickedColor() const
{
    return FPickedColor;
}

// The device pixel under a window position: positions arrive fractional on Wayland, and the
// pixel is the one the position lies in.
QPoint TFormScreen::DevicePointInWindow(const TSurface& Surface, QPointF Local) const
{
    const qreal ratio = FLayout.PixelRatio;
    return Surface.Origin +
        QPoint(int(std::floor(Local.x() * ratio + DeviceRoundingSlack)),
               int(std::floor(Local.y() * ratio + DeviceRoundingSlack)));
}

bool TFormScreen::IsFiltered(QPoint Device) const
{
    return std::any_of(FFiltered.cbegin(), FFiltered.cend(),
                       [&](const QRect& R) { return R.contains(Device); });
}

void TFormScreen::UpdateAt(int X, int Y)
{
    FPointer = QPoint(X, Y);
    const int S = ValidatePickerSpotSize(Settings.PickerSpotSize);
    const int ix = X - FLayout.Desktop.left();
    const int iy = Y - FLayout.Desktop.top();
    // The panel moves first: Qt scrolls its pixels along, and the changes below repaint only
    // their own rectangles at the new place.
    PlaceInfoPanel(X, Y, ix, iy);
    const TColor c = SampleColor(ix, iy, S);
    if (c != FPickedColor || !PanelPickColor->isVisible())
        ShapeColor->update();
    FPickedColor = c;
    DrawMagnifier(ix, iy, S);
    UpdateLabels(c);
    if (IsFiltered(QPoint(X, Y)))
        LabelRGB->setText(FilteredMark + LabelRGB->text());
    SetRightAnchoredText(*LabelSpotSize,
                         QString::number(S) + QLatin1Char('x') + QString::number(S));
    SetRightAnchoredText(*LabelPos, QString::number(X) + QLatin1Char('x') + QString::number(Y));
    if (!PanelPickColor->isVisible()) {
        PanelPickColor->show();
        PanelPickColor->raise();
    }
}

TColor TFormScreen::SampleColor(int IX, int IY, int S) const
{
    return SampleSpot(FPicture, IX, IY, S);
}

void TFormScreen::DrawMagnifier(int IX, int IY, int S)
{
    if (FMagnifierTable)
        DrawMagnifierImage(FMagnifier, *FMagnifierTable, FPicture, IX, IY, S);
    else
        DrawMagnifierImage(FMagnifier, FPicture, IX, IY, S);
    ImagePart->update();
}

void TFormScreen::PlaceInfoPanel(int X, int Y, int IX, int IY)
{
    const qreal ratio = FLayout.PixelRatio;
    const QSize panel(int(std::lround(PanelPickColor->width() * ratio)),
                      int(std::lround(PanelPickColor->height() * ratio)));
    const QPoint place = InfoPanelPlace(FLayout, QPoint(X, Y), QPoint(IX, IY), panel);
    // The panel lives in the window under the pointer, placed relative to that window's part.
    const TSurface& surface = SurfaceAt(QPoint(IX, IY));
    if (QWidget* left = PanelPickColor->parentWidget(); left != surface.Window) {
        const QRect vacated = PanelPickColor->geometry();
        PanelPickColor->setParent(surface.Window);
        PanelPickColor->raise();
        // The window the panel left shows the picture there again.
        left->update(vacated);
    }
    const QPoint local = place - (surface.Origin - FLayout.Desktop.topLeft());
    const QPoint logical(int(std::lround(local.x() / ratio)), int(std::lround(local.y() / ratio)));
    PanelPickColor->move(PanelPickColor->isWindow() ? surface.Window->mapToGlobal(logical)
                                                    : logical);
}

void TFormScreen::UpdateLabels(TColor c)
{
    const TShownColor shown = ShownColor(RGBIntToRGB(ColorToRGBInt(c)));
    LabelRGB->setText(Numbers("RGB", {shown.RGB.R, shown.RGB.G, shown.RGB.B}));
    LabelHLS->setText(Numbers("HLS", {shown.HLS.H, shown.HLS.L, shown.HLS.S}));
    LabelHSV->setText(Numbers("HSV", {shown.HSVInt.H, shown.HSVInt.S, shown.HSVInt.V}));
    LabelCMYK->setText(Numbers("CMYK", {shown.CMYK.C, shown.CMYK.M, shown.CMYK.Y, shown.CMYK.K}));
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

bool TFormScreen::event(QEvent* Event)
{
    switch (int(Event->type())) {
    case WM_PICKER_MOVE: {
        // A move still queued when the pick ended changes neither the colour nor the hidden
        // picker, which has let its picture go.
        const auto* move = static_cast<TPickerMoveEvent*>(Event);
        if (isVisible())
            UpdateAt(move->X, move->Y);
        return true;
    }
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
        ReleaseMemory();
    }
}

// A closed picker keeps neither the picture, so that the capture can reuse its buffer for the
// next pick, nor the full-screen backing stores, which Qt makes anew at the next show. The
// windows themselves stay.
void TFormScreen::ReleaseMemory()
{
    FPicture = QImage();
    for (const TSurface& surface : FSurfaces) {
        if (QBackingStore* store = surface.Window->backingStore())
            store->resize(QSize(1, 1));
    }
    FReleaseTimer.start();
}

void TFormScreen::FormShow()
{
    PanelPickColor->hide();
    QGuiApplication::setOverrideCursor(ScreenCursor(crBlendedCrosshair));
    FCursorOverridden = true;
    FPointer.reset();
    ShowScreenWindows();
    // Before the panel shows, which must stand above the window.
    raise();
    activateWindow();
    if (const std::optional<QPoint> pointer = PickPlatform().PointerPosition())
        UpdateAt(pointer->x(), pointer->y());
    FHook = std::make_unique<TPickerMouseHook>(*this);
    qApp->installEventFilter(FHook.get());

    for (const TSurface& surface : FSurfaces)
        FStaleExposes.Watch(*surface.Window->windowHandle());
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
    FMappingPut = false;
    PanelPickColor->hide();
    for (size_t i = 1; i < FSurfaces.size(); ++i)
        FSurfaces[i].Window->hide();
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
    const int step = Key.modifiers().testFlag(Qt::ControlModifier) ? 10 : 1;
    switch (Key.key()) {
    // Posted like a click, so that the pointer moves posted before the key are sampled first.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QCoreApplication::postEvent(this, new QEvent(WM_PICKER_ACCEPT));
        break;
    case Qt::Key_Escape:
        QCoreApplication::postEvent(this, new QEvent(WM_PICKER_CANCEL));
        break;
    case Qt::Key_Left:
        MoveCursorBy(-step, 0);
        break;
    case Qt::Key_Up:
        MoveCursorBy(0, -step);
        break;
    case Qt::Key_Right:
        MoveCursorBy(step, 0);
        break;
    case Qt::Key_Down:
        MoveCursorBy(0, step);
        break;
    default:
        break;
    }
}

// The platform keeps the pointer on the screen, and the move comes back through the hook like
// any other. Where the pointer cannot be moved (Wayland), the picker moves a point of its own,
// from where the last update ran, kept on the picture.
void TFormScreen::MoveCursorBy(int dx, int dy)
{
    std::optional<QPoint> pointer = PickPlatform().PointerPosition();
    if (!pointer)
        pointer = FPointer;
    if (!pointer)
        return;
    const QPoint target = *pointer + QPoint(dx, dy);
    if (PickPlatform().MovePointer(target))
        return;
    const QRect& desktop = FLayout.Desktop;
    UpdateAt(std::clamp(target.x(), desktop.left(), desktop.right()),
             std::clamp(target.y(), desktop.top(), desktop.bottom()));
}
