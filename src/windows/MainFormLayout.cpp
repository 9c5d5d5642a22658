// The controls of the main window's 577 × 393 client area: names, positions, sizes, captions
// and the tab order. The editors' rows are in MainFormEditorTable.cpp.
#include "windows/MainForm.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <variant>
#include <vector>

#include "util/MyImages.h"

namespace {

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
    for (const TEditorRow& row : EditorRows) {
        const QString suffix = QString::fromLatin1(row.Name);
        const int captionWidth = std::holds_alternative<std::monostate>(row.Record)
            ? TextCaptionWidth
            : NumericCaptionWidth;
        NewLabel(Client, QStringLiteral("Label_") + suffix, row.Caption,
                 QRect(row.Left - LabelGap - captionWidth, row.Top, captionWidth, EditorHeight),
                 Qt::AlignRight);
        if (row.Unit)
            NewLabel(Client, QStringLiteral("Label_%1_Unit").arg(suffix), row.Unit,
                     QRect(row.Left + row.Width + LabelGap, row.Top, UnitWidth, EditorHeight),
                     Qt::AlignLeft);
    }
    for (const TEditorRow& row : EditorRows) {
        auto* editor = new QLineEdit(&Client);
        editor->setObjectName(QStringLiteral("Edit_") + QString::fromLatin1(row.Name));
        editor->setGeometry(row.Left, row.Top, row.Width, EditorHeight);
        editor->setMaxLength(row.MaxLength);
        editor->setAlignment(Qt::AlignCenter);
        editor->setFont(ControlFont(Client));
        this->*row.Field = editor;
        editor->installEventFilter(this);
    }

    struct TRadioPlace {
        QRadioButton* TFormMain::*Field;
        const char* Name;
        int Top;
    };
    static constexpr TRadioPlace radios[] = {
        {&TFormMain::RB_Base_H, "RB_Base_H", 228},
        {&TFormMain::RB_Base_S, "RB_Base_S", 251},
        {&TFormMain::RB_Base_V, "RB_Base_V", 275},
    };
    for (const TRadioPlace& place : radios) {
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

// The editors follow one another in the table's order; the base channel's radio buttons stand
// before the HSV editors, and the spectrum and swatch panels before the R,G,B editor.
void TFormMain::SetTabOrder()
{
    std::vector<QWidget*> order{BB_ColorScreen, CB_HideOnPick, CB_ColorToClipboard};
    for (const TEditorRow& row : EditorRows) {
        QLineEdit* editor = &EditorOf(row);
        if (editor == Edit_HSV_H)
            order.insert(order.end(), {RB_Base_H, RB_Base_S, RB_Base_V});
        if (editor == Edit_CSS)
            order.insert(order.end(), {Panel_Base, Panel_Spectrum, Panel_Swatches});
        order.push_back(editor);
    }
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
