/*
 * Builds the settings dialog at fixed positions and keeps its controls in step with the global
 * Settings in both directions. The constructor makes the controls, the table of format buttons and
 * the signal connections; FormCreate then sizes the captions and fills the spot sizes, so it has
 * to run before the first show. Showing the dialog copies Settings into the controls, while a
 * change by the user goes from the control's signal through ApplyControls, which writes all three
 * values back. FLoading keeps the two directions apart: while it is set, the signal handlers write
 * nothing.
 */
#include "windows/SettingsForm.h"

#include "colour/MyColorModel.h"
#include "shell/MySettings.h"
#include "util/FixedControl.h"
#include "util/KeyPreview.h"
#include "util/RadioGroupKeys.h"
#include "util/WindowPlacement.h"
#include "windows/CreateForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>

namespace {

// Sets the flag for as long as the guard lives.
class TLoadingGuard {
public:
    explicit TLoadingGuard(bool& Flag) : FFlag(Flag) { FFlag = true; }
    // Clears the flag rather than restoring its earlier value, so guards on one flag must not
    // nest: the end of the inner one would let signals through while the outer one still fills
    // controls.
    ~TLoadingGuard() { FFlag = false; }
    TLoadingGuard(const TLoadingGuard&) = delete;
    TLoadingGuard& operator=(const TLoadingGuard&) = delete;

private:
    bool& FFlag;
};

} // namespace

TFormSettings::TFormSettings()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    // The group box ends at 16 + 289 = 305, which leaves the same margin of 16 on the right as on
    // the left.
    setFixedSize(321, 288);

    GB_ColorFormat = new QGroupBox(QStringLiteral("Color format to copy into clipboard:"), this);
    GB_ColorFormat->setObjectName(QStringLiteral("GB_ColorFormat"));
    GB_ColorFormat->setGeometry(16, 16, 289, 161);

    // Positions inside the group box count from its client area, below the caption.
    const QPoint client = GB_ColorFormat->contentsRect().topLeft();
    const auto radio = [&](const char* Name, const char* Caption, int Left, int Top) {
        return MakeFixedControl<QRadioButton>(GB_ColorFormat, Name, Caption,
                                              client + QPoint(Left, Top));
    };
    RB_ColorFormat_HTML = radio("RB_ColorFormat_HTML", "HTML", 22, 16);
    RB_ColorFormat_HTML_Hash = radio("RB_ColorFormat_HTML_Hash", "HTML with #", 22, 40);
    RB_ColorFormat_Hex_Dollar = radio("RB_ColorFormat_Hex_Dollar", "HEX with $", 22, 64);
    RB_ColorFormat_Hex_ZeroX = radio("RB_ColorFormat_Hex_ZeroX", "HEX with 0x", 22, 88);
    RB_ColorFormat_RGB_Comma = radio("RB_ColorFormat_RGB_Comma", "R,G,B", 22, 112);
    RB_ColorFormat_HSV_Comma = radio("RB_ColorFormat_HSV_Comma", "H,S,V", 152, 16);
    RB_ColorFormat_HLS_Comma = radio("RB_ColorFormat_HLS_Comma", "H,L,S", 152, 40);
    RB_ColorFormat_CMYK_Comma = radio("RB_ColorFormat_CMYK_Comma", "C,M,Y,K", 152, 64);
    RB_ColorFormat_RGB_Bracket = radio("RB_ColorFormat_RGB_Bracket", "rgb(x,x,x)", 152, 88);
    RB_ColorFormat_RGBA_Bracket = radio("RB_ColorFormat_RGBA_Bracket", "rgba(x,x,x,1)", 152, 112);

    // Sizing, signal connections, loading and storing all loop over this table. A new format needs
    // an entry here and a larger array in the header; an entry left out would hold a null button,
    // which those loops dereference.
    FFormatButtons = {{
        {RB_ColorFormat_HTML, cfHTML},
        {RB_ColorFormat_HTML_Hash, cfHTMLHash},
        {RB_ColorFormat_Hex_Dollar, cfHexDollar},
        {RB_ColorFormat_Hex_ZeroX, cfHexZeroX},
        {RB_ColorFormat_RGB_Comma, cfRGBComma},
        {RB_ColorFormat_HSV_Comma, cfHSVComma},
        {RB_ColorFormat_HLS_Comma, cfHLSComma},
        {RB_ColorFormat_CMYK_Comma, cfCMYKComma},
        {RB_ColorFormat_RGB_Bracket, cfRGBBracket},
        {RB_ColorFormat_RGBA_Bracket, cfRGBABracket},
    }};
    std::vector<QAbstractButton*> group;
    for (const TFormatButton& entry : FFormatButtons)
        group.push_back(entry.Button);
    FFormatKeys = new TRadioGroupKeys(std::move(group));

    CB_WebColorWithHash = MakeFixedControl<QCheckBox>(
        this, "CB_WebColorWithHash", "Display HTML color with hash symbol (#)", {40, 192});
    CB_WebColorWithHash->resize(238, 19);

    Label_PickerSpotSize = MakeFixedControl<QLabel>(this, "Label_PickerSpotSize",
                                                    "Color picker spot size:", {40, 224});

    ComboBox_PickerSpotSize = new QComboBox(this);
    ComboBox_PickerSpotSize->setObjectName(QStringLiteral("ComboBox_PickerSpotSize"));
    ComboBox_PickerSpotSize->setEditable(false);
    ComboBox_PickerSpotSize->setGeometry(40, 245, 79, 23);

    // toggled rather than clicked: keyboard moves inside the group check a button too. The
    // signal of the button being unchecked is not a change of its own.
    for (const TFormatButton& entry : FFormatButtons)
        connect(entry.Button, &QRadioButton::toggled, this, &TFormSettings::RB_ColorFormat_Click);
    connect(CB_WebColorWithHash, &QCheckBox::toggled, this,
            &TFormSettings::CB_WebColorWithHashClick);
    connect(ComboBox_PickerSpotSize, &QComboBox::currentIndexChanged, this,
            &TFormSettings::ComboBox_PickerSpotSizeChange);

    new TKeyPreview(*this, [this](QKeyEvent& Key) { return FormKeyPress(Key.key()); });
}

void TFormSettings::FormCreate()
{
    // The translator may have given the controls longer captions.
    for (const TFormatButton& entry : FFormatButtons)
        entry.Button->adjustSize();
    // Grows with a longer caption but keeps at least the designed size: a hint of 260x17 gives
    // 260x19.
    CB_WebColorWithHash->resize(CB_WebColorWithHash->sizeHint().expandedTo({238, 19}));
    Label_PickerSpotSize->adjustSize();

    FillSpotSizes();
}

void TFormSettings::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Acting on them would centre the dialog again and move the focus while the user is
    // working in it.
    if (!Event->spontaneous())
        FormShow();
}

void TFormSettings::FormShow()
{
    CentreOnWindow(*this, OwnerWindow(*this));
    // Must precede the focus call below, which is meant to land on the button checked here.
    LoadControls();
    // Every showing starts on the stored format, so that Space changes nothing.
    FFormatKeys->Current()->setFocus(Qt::OtherFocusReason);
}

bool TFormSettings::FormKeyPress(int Key)
{
    // Both results keep every change, since the changes were written as they were made.
    switch (Key) {
    // Return is the main key, Enter the one on the keypad.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(QDialog::Accepted);
        return true;
    case Qt::Key_Escape:
        done(QDialog::Rejected);
        return true;
    default:
        return false;
    }
}

void TFormSettings::FillSpotSizes()
{
    // The first item added to the empty list makes Qt select it and signal a change. Unguarded,
    // that would store the first size, and the state of the other controls, over Settings before
    // they were loaded.
    const TLoadingGuard guard(FLoading);
    ComboBox_PickerSpotSize->clear();
    // The number travels as item data, so lookups do not depend on the text; a size of 3 would
    // read "3x3" and carry 3.
    for (const int32_t size : PickerSpotSizes)
        ComboBox_PickerSpotSize->addItem(QStringLiteral("%1x%1").arg(size), size);
}

void TFormSettings::SelectSpotSize(int32_t Value)
{
    // findData gives -1 for a size not in the list. Outside a loading guard, a change of index
    // made here reaches Settings through the combo box's signal.
    const int index = ComboBox_PickerSpotSize->findData(Value);
    if (index >= 0)
        ComboBox_PickerSpotSize->setCurrentIndex(index);
    else if (ComboBox_PickerSpotSize->count() > 0)
        ComboBox_PickerSpotSize->setCurrentIndex(0);
}

int32_t TFormSettings::SelectedSpotSize() const
{
    // Without a selection currentData is an invalid variant, which toInt would turn into 0.
    if (ComboBox_PickerSpotSize->currentIndex() < 0)
        return 1;
    return ComboBox_PickerSpotSize->currentData().toInt();
}

void TFormSettings::LoadControls()
{
    // ApplyControls reads all the controls at once, so a signal from the first one set here would
    // write the still unloaded others over the stored values.
    const TLoadingGuard guard(FLoading);
    SelectSpotSize(Settings.PickerSpotSize);
    CB_WebColorWithHash->setChecked(Settings.WebColorWithHash);
    // Stays checked when the stored format matches no button. Settings keeps its own value until
    // the user changes some control.
    QRadioButton* checked = RB_ColorFormat_HTML_Hash;
    for (const TFormatButton& entry : FFormatButtons)
        if (entry.Format == Settings.ColorToClipboardFormat)
            checked = entry.Button;
    checked->setChecked(true);
}

void TFormSettings::ApplyControls()
{
    Settings.PickerSpotSize = SelectedSpotSize();
    Settings.WebColorWithHash = CB_WebColorWithHash->isChecked();
    // Remains in force when no button is checked.
    Settings.ColorToClipboardFormat = cfHTML;
    for (const TFormatButton& entry : FFormatButtons) {
        if (entry.Button->isChecked()) {
            Settings.ColorToClipboardFormat = entry.Format;
            break;
        }
    }
}

void TFormSettings::RB_ColorFormat_Click(bool Checked)
{
    if (Checked && !FLoading)
        ApplyControls();
}

void TFormSettings::CB_WebColorWithHashClick()
{
    if (!FLoading)
        ApplyControls();
}

void TFormSettings::ComboBox_PickerSpotSizeChange()
{
    if (!FLoading)
        ApplyControls();
}
