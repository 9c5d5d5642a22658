// The one path by which the main window's current colour changes, the spectrum around it and
// the automatic copy to the clipboard.
#include "windows/MainForm.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "clipboard/DesktopClipboard.h"
#include "shell/MySettings.h"
#include "spectrum/MySpectrum.h"
#include "spectrum/QtColor.h"

void TFormMain::CreateSpectrum()
{
    FActiveSwatchA = true;
    FPivot = std::make_unique<TSpectrumPivot>();
    FPivot->SetColor(ColorToHSV(Settings.SelectedColor));
    FPivot->SetBase(sbHue);

    Spectrum = new TSpectrum(Panel_Spectrum);
    Spectrum->setObjectName(QStringLiteral("Spectrum"));
    Spectrum->SetPivot(FPivot.get());
    Panel_Spectrum->layout()->addWidget(Spectrum);

    SpectrumBase = new TSpectrumBase(Panel_Base);
    SpectrumBase->setObjectName(QStringLiteral("SpectrumBase"));
    SpectrumBase->SetPivot(FPivot.get());
    Panel_Base->layout()->addWidget(SpectrumBase);

    FPivot->OnChange = [this](const TColorHSV& HSV) { SpectrumChanged(HSV); };
    FPivot->Listeners.push_back(SpectrumBase);
    FPivot->Listeners.push_back(Spectrum);

    ShowHSV(FPivot->Color());
    CheckBaseRadio(FPivot->Base());
}

void TFormMain::ShowColor(const TColorRGB& RGB, bool UpdatePivot)
{
    const TShownColor shown = ShownColor(RGB);
    Settings.SelectedColor = shown.Color;
    SetSwatchColor(FActiveSwatchA ? *Panel_ColorA : *Panel_ColorB, shown.Color);
    WriteEditors(shown);

    if (UpdatePivot)
        FPivot->SetColor(shown.HSV);
    if (Settings.ColorToClipboard)
        CopyColorToClipboard();
}

void TFormMain::ShowTColor(TColor Color)
{
    ShowColor(RGBIntToRGB(ColorToRGBInt(Color)), true);
}

void TFormMain::ShowHSV(const TColorHSV& HSV)
{
    ShowColor(HSVToRGB(HSV), true);
}

void TFormMain::ShowHLS(const TColorHLS& HLS)
{
    ShowColor(HLSToRGB(HLS), true);
}

void TFormMain::ShowCMYK(const TColorCMYK& CMYK)
{
    ShowColor(CMYKToRGB(CMYK), true);
}

// The pivot is not written back, so the spectrum keeps its own hue for a grey, whose HSV form
// has hue 0.
void TFormMain::SpectrumChanged(const TColorHSV& HSV)
{
    ShowColor(HSVToRGB(HSV), false);
}

void TFormMain::RevertEditors()
{
    ShowTColor(Settings.SelectedColor);
}

void TFormMain::CopyColorToClipboard()
{
    TColorEditorTexts texts;
    for (const TEditorRow& row : EditorRows)
        texts.*row.Text = EditorOf(row).text().toStdString();
    PutTextOnClipboard(
        QString::fromStdString(ClipboardText(Settings.ColorToClipboardFormat, texts)));
}

void TFormMain::CheckBaseRadio(TSpectrumBaseChannel Base)
{
    switch (Base) {
    case sbHue:
        RB_Base_H->setChecked(true);
        break;
    case sbSaturation:
        RB_Base_S->setChecked(true);
        break;
    case sbValue:
        RB_Base_V->setChecked(true);
        break;
    }
}

// Checking a radio button also unchecks the one before it; only the newly checked one acts.
void TFormMain::RB_Base_HClick(bool Checked)
{
    if (Checked)
        FPivot->SetBase(sbHue);
}

void TFormMain::RB_Base_SClick(bool Checked)
{
    if (Checked)
        FPivot->SetBase(sbSaturation);
}

void TFormMain::RB_Base_VClick(bool Checked)
{
    if (Checked)
        FPivot->SetBase(sbValue);
}
