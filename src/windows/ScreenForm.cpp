#include "windows/ScreenForm.h"

#include <cmath>

#include <QCoreApplication>
#include <QCursor>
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
constexpr int LabelRightEdge = 179;
constexpr int LabelHeight = 16;

// The captured desktop, unscaled from the window's top-left corner. Only the damaged part is
// drawn, so the moving panel costs a small blit and never a full-screen one.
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
        const QRect target = Event->rect();
        const qreal ratio = FPicture.devicePixelRatio();
        painter.fillRect(target, Qt::black);
        painter.drawImage(QRectF(target), FPicture,
                          QRectF(target.x() * ratio, target.y() * ratio, target.width() * ratio,
                                 target.height() * ratio));
    }

private:
    const QImage& FPicture;
};

// A rectangle shape with a grey outline, filled with the sampled colour.
class TColorShape final : public QWidget {
public:
    TColorShape(QWidget* Parent, const TColor& Fill) : QWidget(Parent), FFill(Fill)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(ColorToQRgb(FFill)));
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }

private:
    const TColor& FFill;
};

// The magnifier's bitmap, drawn without smoothing so the blocks stay sharp.
class TBitmapView final : public QWidget {
public:
    TBitmapView(QWidget* Parent, const QImage& Bitmap) : QWidget(Parent), FBitmap(Bitmap)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), FBitmap);
    }

private:
    const QImage& FBitmap;
};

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
    const int width = std::max(Label.width(), Label.sizeHint().width());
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

    PanelPickColor = new QFrame(this);
    PanelPickColor->setObjectName(QStringLiteral("PanelPickColor"));
    PanelPickColor->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelPickColor->setAutoFillBackground(true);
    PanelPickColor->setGeometry(QRect(QPoint(0, 0), PanelSize));
    PanelPickColor->hide();

    ShapeColor = new TColorShape(PanelPickColor, FPickedColor);
    ShapeColor->setObjectName(QStringLiteral("ShapeColor"));
    ShapeColor->setGeometry(6, 6, 84, 84);

    ImagePart = new TBitmapView(PanelPickColor, FMagnifier);
    ImagePart->setObjectName(QStringLiteral("ImagePart"));
    ImagePart->setGeometry(94, 6, 84, 84);

    LabelRGB = NewLabel(PanelPickColor, "LabelRGB", 6, 94);
    LabelHLS = NewLabel(PanelPickColor, "LabelHLS", 6, 110);
    LabelHSV = NewLabel(PanelPickColor, "LabelHSV", 6, 126);
    LabelCMYK = NewLabel(PanelPickColor, "LabelCMYK", 6, 142);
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
