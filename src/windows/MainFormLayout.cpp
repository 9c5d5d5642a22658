// The controls of the main window's 577 × 393 client area: names, positions, sizes, captions,
// the editors' handlers and the tab order, each in one table.
#include "windows/MainForm.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "util/MyImages.h"

namespace {

constexpr int NumericEditorWidth = 41;
constexpr int TextEditorWidth = 89;
constexpr int EditorHeight = 25;
// Caption labels end this far left of their editor; unit labels start this far right of it.
constexpr int LabelGap = 2;
constexpr int NumericCaptionWidth = 18;
constexpr int TextCaptionWidth = 58;
constexpr int UnitWidth = 14;

QFont ControlFont(const QWidget& Window)
{
    QFont font = Window.font();
    font.setPixelSize(13);
    return font;
}

QLabel* NewLabel(QWidget& Client, const QString& Name, const char* Caption, QRect Bounds,
                 Qt::Alignment Alignment)
{
    auto* label = new QLabel(QString::fromUtf8(Caption), &Client);
    label->setObjectName(Name);
    label->setGeometry(Bounds);
    label->setAlignment(Alignment | Qt::AlignVCenter);
    label->setFont(ControlFont(Client));
    return label;
}

// A panel with a single-line border and no bevel.
QFrame* NewPanel(QWidget& Parent, const char* Name, QRect Bounds)
{
    auto* panel = new QFrame(&Parent);
    panel->setObjectName(QString::fromLatin1(Name));
    panel->setGeometry(Bounds);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    return panel;
}

void SetBackground(QWidget& Widget, const QColor& Color)
{
    QPalette palette = Widget.palette();
    palette.setColor(QPalette::Window, Color);
    Widget.setPalette(palette);
    Widget.setAutoFillBackground(true);
}

QFrame* NewSwatch(QFrame& Container, const char* Name)
{
    auto* swatch = new QFrame(&Container);
    swatch->setObjectName(QString::fromLatin1(Name));
    swatch->setCursor(Qt::PointingHandCursor);
    SetBackground(*swatch, Qt::white);
    return swatch;
}

} // namespace

void TFormMain::BuildControls(QWidget& Client)
{
    struct TEditorPlace {
        QLineEdit* TFormMain::*Field;
        const char* Name;
        const char* Caption;
        const char* Unit;
        int Left, Top, Width, MaxLength;
        void (TFormMain::*Exit)();
        bool (TFormMain::*Key)(QLineEdit& Editor, const QKeyEvent& Key);
        std::string TColorEditorTexts::*Text;
    };
    using F = TFormMain;
    using E = TColorEditorTexts;
    constexpr int N = NumericEditorWidth;
    constexpr int T = TextEditorWidth;
    static constexpr TEditorPlace Editors[] = {
        {&F::Edit_RGB_R, "RGB_R", "R:", nullptr, 424, 137, N, 3, &F::Edit_RGB_Exit,
         &F::Edit_RGB_KeyDown, &E::RGB_R},
        {&F::Edit_RGB_G, "RGB_G", "G:", nullptr, 424, 160, N, 3, &F::Edit_RGB_Exit,
         &F::Edit_RGB_KeyDown, &E::RGB_G},
        {&F::Edit_RGB_B, "RGB_B", "B:", nullptr, 424, 183, N, 3, &F::Edit_RGB_Exit,
         &F::Edit_RGB_KeyDown, &E::RGB_B},
        {&F::Edit_HSV_H, "HSV_H", "H:", "°", 424, 225, N, 3, &F::Edit_HSV_Exit,
         &F::Edit_HSV_KeyDown, &E::HSV_H},
        {&F::Edit_HSV_S, "HSV_S", "S:", "%", 424, 248, N, 3, &F::Edit_HSV_Exit,
         &F::Edit_HSV_KeyDown, &E::HSV_S},
        {&F::Edit_HSV_V, "HSV_V", "V:", "%", 424, 271, N, 3, &F::Edit_HSV_Exit,
         &F::Edit_HSV_KeyDown, &E::HSV_V},
        {&F::Edit_CMYK_C, "CMYK_C", "C:", "%", 504, 122, N, 3, &F::Edit_CMYK_Exit,
         &F::Edit_CMYK_KeyDown, &E::CMYK_C},
        {&F::Edit_CMYK_M, "CMYK_M", "M:", "%", 504, 145, N, 3, &F::Edit_CMYK_Exit,
         &F::Edit_CMYK_KeyDown, &E::CMYK_M},
        {&F::Edit_CMYK_Y, "CMYK_Y", "Y:", "%", 504, 168, N, 3, &F::Edit_CMYK_Exit,
         &F::Edit_CMYK_KeyDown, &E::CMYK_Y},
        {&F::Edit_CMYK_K, "CMYK_K", "K:", "%", 504, 191, N, 3, &F::Edit_CMYK_Exit,
         &F::Edit_CMYK_KeyDown, &E::CMYK_K},
        {&F::Edit_HLS_H, "HLS_H", "H:", "°", 504, 225, N, 3, &F::Edit_HLS_Exit,
         &F::Edit_HLS_KeyDown, &E::HLS_H},
        {&F::Edit_HLS_L, "HLS_L", "L:", "%", 504, 248, N, 3, &F::Edit_HLS_Exit,
         &F::Edit_HLS_KeyDown, &E::HLS_L},
        {&F::Edit_HLS_S, "HLS_S", "S:", "%", 504, 271, N, 3, &F::Edit_HLS_Exit,
         &F::Edit_HLS_KeyDown, &E::HLS_S},
        {&F::Edit_WebHex, "WebHex", "HTML:", nullptr, 456, 304, T, 7, &F::Edit_WebHexExit,
         &F::Edit_WebHexKeyPress, &E::WebHex},
        {&F::Edit_Hex, "Hex", "Hex:", nullptr, 456, 328, T, 6, &F::Edit_HexExit,
         &F::Edit_HexKeyPress, &E::Hex},
        {&F::Edit_CSS, "CSS", "R,G,B:", nullptr, 456, 352, T, 13, &F::Edit_CSSExit,
         &F::Edit_CSSKeyPress, &E::CSS},
    };
    static_assert(std::size(Editors) == std::tuple_size_v<decltype(EditorBindings)>);

    BB_ColorScreen = new QPushButton(PickButtonIcon(), QStringLiteral("Pick from Screen"), &Client);
    BB_ColorScreen->setObjectName(QStringLiteral("BB_ColorScreen"));
    BB_ColorScreen->setGeometry(16, 10, 232, 40);
    BB_ColorScreen->setIconSize(QSize(24, 24));

    CB_HideOnPick =
        new QCheckBox(QStringLiteral("Hide this window when picking color from screen"), &Client);
    CB_HideOnPick->setObjectName(QStringLiteral("CB_HideOnPick"));
    CB_HideOnPick->setGeometry(263, 10, 282, 19);
    CB_ColorToClipboard =
        new QCheckBox(QStringLiteral("Automatically place selected color into clipboard"), &Client);
    CB_ColorToClipboard->setObjectName(QStringLiteral("CB_ColorToClipboard"));
    CB_ColorToClipboard->setGeometry(263, 32, 278, 19);

    // The labels go first, so that the radio buttons beside the HSV labels lie above them.
    for (const TEditorPlace& place : Editors) {
        const QString suffix = QString::fromLatin1(place.Name);
        const int captionWidth =
            place.Width == TextEditorWidth ? TextCaptionWidth : NumericCaptionWidth;
        NewLabel(Client, QStringLiteral("Label_") + suffix, place.Caption,
                 QRect(place.Left - LabelGap - captionWidth, place.Top, captionWidth, EditorHeight),
                 Qt::AlignRight);
        if (place.Unit)
            NewLabel(Client, QStringLiteral("Label_%1_Unit").arg(suffix), place.Unit,
                     QRect(place.Left + place.Width + LabelGap, place.Top, UnitWidth, EditorHeight),
                     Qt::AlignLeft);
    }
    for (size_t i = 0; i < std::size(Editors); ++i) {
        const TEditorPlace& place = Editors[i];
        auto* editor = new QLineEdit(&Client);
        editor->setObjectName(QStringLiteral("Edit_") + QString::fromLatin1(place.Name));
        editor->setGeometry(place.Left, place.Top, place.Width, EditorHeight);
        editor->setMaxLength(place.MaxLength);
        editor->setAlignment(Qt::AlignCenter);
        editor->setFont(ControlFont(Client));
        this->*place.Field = editor;
        EditorBindings[i] = {editor, place.MaxLength, place.Exit, place.Key, place.Text};
        editor->installEventFilter(this);
    }

    struct TRadioPlace {
        QRadioButton* TFormMain::*Field;
        const char* Name;
        int Top;
    };
    static constexpr TRadioPlace Radios[] = {
        {&TFormMain::RB_Base_H, "RB_Base_H", 228},
        {&TFormMain::RB_Base_S, "RB_Base_S", 251},
        {&TFormMain::RB_Base_V, "RB_Base_V", 275},
    };
    for (const TRadioPlace& place : Radios) {
        auto* radio = new QRadioButton(&Client);
        radio->setObjectName(QString::fromLatin1(place.Name));
        radio->setGeometry(391, place.Top, 20, 19);
        radio->setFont(ControlFont(Client));
        this->*place.Field = radio;
    }
    RB_Base_H->setChecked(true);

    Panel_Spectrum = NewPanel(Client, "Panel_Spectrum", QRect(16, 64, 313, 313));
    Panel_Base = NewPanel(Client, "Panel_Base", QRect(344, 64, 33, 313));
    for (QFrame* panel : {Panel_Spectrum, Panel_Base}) {
        SetBackground(*panel, Qt::white);
        // The spectrum control fills the panel's client area inside the border.
        auto* fill = new QHBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
    }

    // The swatch container has a border of one pixel and one pixel of room inside it, which
    // leaves 164 × 45 for the two swatches.
    Panel_Swatches = NewPanel(Client, "Panel_Swatches", QRect(392, 64, 168, 49));
    Panel_ColorA = NewSwatch(*Panel_Swatches, "Panel_ColorA");
    Panel_ColorA->setGeometry(2, 2, 82, 45);
    Panel_ColorB = NewSwatch(*Panel_Swatches, "Panel_ColorB");
    Panel_ColorB->setGeometry(84, 2, 82, 45);
}

void TFormMain::SetTabOrder()
{
    QWidget* const order[] = {
        BB_ColorScreen, CB_HideOnPick, CB_ColorToClipboard, Edit_RGB_R,     Edit_RGB_G,
        Edit_RGB_B,     RB_Base_H,     RB_Base_S,           RB_Base_V,      Edit_HSV_H,
        Edit_HSV_S,     Edit_HSV_V,    Edit_CMYK_C,         Edit_CMYK_M,    Edit_CMYK_Y,
        Edit_CMYK_K,    Edit_HLS_H,    Edit_HLS_L,          Edit_HLS_S,     Edit_WebHex,
        Edit_Hex,       Panel_Base,    Panel_Spectrum,      Panel_Swatches, Edit_CSS,
    };
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
