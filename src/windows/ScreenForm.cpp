#include "windows/ScreenForm.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "capture/PictureSampling.h"
#include "capture/PointerPosition.h"
#include "capture/X11DesktopCapture.h"
#include "colour/MyCursors.h"
#include "shell/Exception.h"
#include "shell/MySettings.h"
#include "spectrum/QtColor.h"

namespace {

constexpr QSize PanelSize(185, 163);
constexpr int LabelLeftEdge = 6;
constexpr int LabelRightEdge = 179;
constexpr int LabelHeight = 16;
constexpr int LargestLabelPixels = 12;
constexpr int SmallestLabelPixels = 7;

// The captured desktop, unscaled from the window's top-left corner. A pointer move damages
// only the panel's old and new places, and just those rectangles are copied from the picture.
class TPictureView final : public QWidget {
public:
    TPictureView(QWidget* Parent, const QImage& Picture) : QWidget(Parent), FPicture(Picture)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        QPainter painter(this);
        const qreal ratio = FPicture.devicePixelRatio();
        for (const QRect& target : Event->region()) {
            // Clipped to one rectangle the copy is a plain blit; under the damaged region's
            // clip Qt blends it span by span on its thread pool. The picture carries the
            // device pixel ratio, so a source rectangle in its own pixels lands one pixel per
            // device pixel.
            painter.setClipRect(target);
            painter.drawImage(target.topLeft(), FPicture,
                              QRectF(target.x() * ratio, target.y() * ratio, target.width() * ratio,
                                     target.height() * ratio));
        }
        // Where the window is larger than the picture (no capture yet) nothing stale shows.
        const QRegion uncovered = Event->region() - QRect(QPoint(0, 0), FPicture.deviceIndependentSize().toSize());
        for (const QRect& rest : uncovered)
            painter.fillRect(rest, Qt::black);
    }

private:
    const QImage& FPicture;
};

// The information panel. It paints its own background instead of being marked opaque: Qt
// moves an opaque widget by scrolling its old pixels in the backing store, wasted work here,
// since every move also repaints the panel's whole content. Its children are not marked
// opaque either, so the panel's damage stays one rectangle, which Qt fills directly; a
// region with holes it fills span by span on its thread pool.
class TInfoPanel final : public QFrame {
public:
    explicit TInfoPanel(QWidget* Parent) : QFrame(Parent) {}

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        {
            QPainter painter(this);
            painter.fillRect(rect(), palette().window());
        }
        QFrame::paintEvent(Event);
    }
};

// A rectangle shape with a grey outline, filled with the sampled colour.
class TColorShape final : public QWidget {
public:
    TColorShape(QWidget* Parent, const TColor& Fill) : QWidget(Parent), FFill(Fill) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Two solid fills: a pen outline would go through the stroker on every pointer move.
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(ColorToQRgb(FFill)));
    }

private:
    const TColor& FFill;
};

// The magnifier's bitmap, drawn without smoothing so the blocks stay sharp.
class TBitmapView final : public QWidget {
public:
    TBitmapView(QWidget* Parent, const QImage& Bitmap) : QWidget(Parent), FBitmap(Bitmap) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), FBitmap);
    }

private:
    const QImage& FBitmap;
};

// The largest pixel size at which the widest texts of each label line leave a gap between
// them: the labels' places are fixed, so a larger font would run the texts into each other.
QFont PanelFont(QFont Font)
{
    const struct {
        QLatin1String Left, Right;
    } widestLines[] = {
        {QLatin1String("RGB (255,255,255)"), QLatin1String("-1920x1080")},
        {QLatin1String("RGB (255,255,255)"), QLatin1String("3839x2159")},
        {QLatin1String("CMYK (100,100,100,100)"), QLatin1String("9x9")},
    };
    constexpr int Gap = 8;
    constexpr int LineWidth = LabelRightEdge - LabelLeftEdge;
    for (int pixels = LargestLabelPixels; pixels >= SmallestLabelPixels; --pixels) {
        Font.setPixelSize(pixels);
        const QFontMetrics metrics(Font);
        const bool fits = metrics.height() <= LabelHeight &&
                          std::all_of(std::begin(widestLines), std::end(widestLines), [&](const auto& Line) {
                              return metrics.horizontalAdvance(Line.Left) + Gap +
                                         metrics.horizontalAdvance(Line.Right) <= LineWidth;
                          });
        if (fits)
            return Font;
    }
    return Font;  // the smallest size, for a font too wide at every size
}

QLabel* NewLabel(QWidget* Parent, const char* Name, int X, int Y)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    label->setGeometry(X, Y, LabelRightEdge - X, LabelHeight);
    return label;
}

// A label anchored to the panel's top right: it keeps its right edge and grows to the left
// when its text needs more room than it was designed with.
void SetRightAnchoredText(QLabel& Label, const QString& Text)
{
    Label.setText(Text);
    const int right = Label.geometry().right();
    // The advance is what a plain one-line label without margins needs; its size hint would
    // lay the text out a second time on every pointer move.
    const int width = std::max(Label.width(), Label.fontMetrics().horizontalAdvance(Text));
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

}  // namespace

// The thread's mouse hook: an application-wide event filter that posts the pointer's moves
// and presses on the picker's window to the picker and never swallows an event. It looks only
// at events for the window itself (a QWindow), so that an event passed on from a child
// widget to its parents is posted once.
class TPickerMouseHook final : public QObject {
public:
    explicit TPickerMouseHook(TFormScreen& Form) : FForm(Form) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        try {
            if (Watched != FForm.windowHandle() || !FForm.isVisible())
                return false;
            switch (Event->type()) {
            case QEvent::MouseMove: {
                const QPoint device = FForm.DevicePointInWindow(static_cast<QMouseEvent*>(Event)->position());
                QCoreApplication::postEvent(&FForm, new TPickerMoveEvent(device.x(), device.y()));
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

TFormScreen::TFormScreen() : FLayoutSource(CurrentScreenLayout)
{
    setObjectName(QStringLiteral("FormScreen"));
    // Bypassing the window manager keeps it from placing, constraining or animating the window;
    // the keyboard is grabbed explicitly while the window is shown.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::BypassWindowManagerHint);
    setAttribute(Qt::WA_OpaquePaintEvent);

    Image = new TPictureView(this, FPicture);
    Image->setObjectName(QStringLiteral("Image"));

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

    LabelRGB = NewLabel(PanelPickColor, "LabelRGB", LabelLeftEdge, 94);
    LabelHLS = NewLabel(PanelPickColor, "LabelHLS", LabelLeftEdge, 110);
    LabelHSV = NewLabel(PanelPickColor, "LabelHSV", LabelLeftEdge, 126);
    LabelCMYK = NewLabel(PanelPickColor, "LabelCMYK", LabelLeftEdge, 142);
    LabelPos = NewLabel(PanelPickColor, "LabelPos", 119, 94);
    LabelPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelSpotSize = NewLabel(PanelPickColor, "LabelSpotSize", 115, 142);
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
}

void TFormScreen::SetDesktopCapture(std::unique_ptr<TDesktopCapture> Capture)
{
    FCapture = std::move(Capture);
}

void TFormScreen::SetScreenLayoutSource(std::function<TScreenLayout()> Source)
{
    FLayoutSource = std::move(Source);
}

void TFormScreen::PrepareScreen()
{
    FLayout = FLayoutSource();
    if (FCapture == nullptr) {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            throw Exception("The desktop can be captured only on an X11 display");
        FCapture = std::make_unique<TX11DesktopCapture>();
    }
    FCapture->CaptureDesktop(FPicture);
    FPicture.setDevicePixelRatio(FLayout.PixelRatio);

    const QSize logical(int(std::lround(FLayout.Desktop.width() / FLayout.PixelRatio)),
                        int(std::lround(FLayout.Desktop.height() / FLayout.PixelRatio)));
    setGeometry(QRect(FLayout.Desktop.topLeft(), logical));
    Image->setGeometry(rect());
    Image->update();
}

TColor TFormScreen::PickedColor() const
{
    return FPickedColor;
}

QPoint TFormScreen::DevicePointInWindow(QPointF Local) const
{
    const qreal ratio = windowHandle() ? windowHandle()->devicePixelRatio() : FLayout.PixelRatio;
    return FLayout.Desktop.topLeft() +
           QPoint(int(std::floor(Local.x() * ratio + 0.5)), int(std::floor(Local.y() * ratio + 0.5)));
}

void TFormScreen::UpdateAt(int X, int Y)
{
    const int S = ValidatePickerSpotSize(Settings.PickerSpotSize);
    const int IX = X - FLayout.Desktop.left();
    const int IY = Y - FLayout.Desktop.top();
    const TColor c = SampleColor(IX, IY, S);
    FPickedColor = c;
    ShapeColor->update();
    DrawMagnifier(IX, IY, S);
    PlaceInfoPanel(X, Y, IX, IY);
    UpdateLabels(c);
    SetRightAnchoredText(*LabelSpotSize, QString::number(S) + QLatin1Char('x') + QString::number(S));
    SetRightAnchoredText(*LabelPos, QString::number(X) + QLatin1Char('x') + QString::number(Y));
    PanelPickColor->show();
}

TColor TFormScreen::SampleColor(int IX, int IY, int S) const
{
    return SampleSpot(FPicture, IX, IY, S);
}

void TFormScreen::DrawMagnifier(int IX, int IY, int S)
{
    DrawMagnifierImage(FMagnifier, FPicture, IX, IY, S);
    ImagePart->update();
}

void TFormScreen::PlaceInfoPanel(int X, int Y, int IX, int IY)
{
    const qreal ratio = FLayout.PixelRatio;
    const QSize panel(int(std::lround(PanelPickColor->width() * ratio)),
                      int(std::lround(PanelPickColor->height() * ratio)));
    const QPoint place = InfoPanelPlace(FLayout, QPoint(X, Y), QPoint(IX, IY), panel);
    PanelPickColor->move(int(std::lround(place.x() / ratio)), int(std::lround(place.y() / ratio)));
}

QRect TFormScreen::MonitorRectAt(int X, int Y) const
{
    return ::MonitorRectAt(FLayout, QPoint(X, Y));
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
    // done() ends exec()'s loop when shown modally and simply hides the window otherwise.
    done(Accept ? QDialog::Accepted : QDialog::Rejected);
}

bool TFormScreen::event(QEvent* Event)
{
    switch (int(Event->type())) {
    case WM_PICKER_MOVE: {
        const auto* move = static_cast<TPickerMoveEvent*>(Event);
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
// expose tells.
bool TFormScreen::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Expose && FKeyboardGrabPending && Watched == windowHandle() &&
        windowHandle()->isExposed()) {
        FKeyboardGrabPending = false;
        activateWindow();
        grabKeyboard();
    }
    return QDialog::eventFilter(Watched, Event);
}

void TFormScreen::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFormScreen::hideEvent(QHideEvent* Event)
{
    QDialog::hideEvent(Event);
    if (!Event->spontaneous())
        FormHide();
}

void TFormScreen::FormShow()
{
    PanelPickColor->hide();
    QGuiApplication::setOverrideCursor(ScreenCursor(crBlendedCrosshair));
    FCursorOverridden = true;
    if (const std::optional<QPoint> pointer = DevicePointerPosition())
        UpdateAt(pointer->x(), pointer->y());
    FHook = std::make_unique<TPickerMouseHook>(*this);
    qApp->installEventFilter(FHook.get());

    FKeyboardGrabPending = true;
    windowHandle()->installEventFilter(this);
    raise();
    activateWindow();
}

void TFormScreen::FormHide()
{
    if (FCursorOverridden) {
        QGuiApplication::restoreOverrideCursor();
        FCursorOverridden = false;
    }
    FHook.reset();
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
    case Qt::Key_Return:
    case Qt::Key_Enter:
        FinishPick(true);
        break;
    case Qt::Key_Escape:
        FinishPick(false);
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
// any other.
void TFormScreen::MoveCursorBy(int dx, int dy)
{
    QCursor::setPos(QCursor::pos() + QPoint(dx, dy));
}
