#pragma once
// The live settings dialog: the clipboard format, the HTML "#" and the picker's spot size.
// Every change is written into Settings at once; closing the dialog in any way keeps it.
#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TRadioGroupKeys;

class TFormSettings : public QDialog {
    Q_OBJECT

public:
    TFormSettings();
    // Runs once, after the window translator: fills the spot sizes.
    void FormCreate();

    // Selects the item carrying Value, else the first item.
    void SelectSpotSize(int32_t Value);
    // The value of the selected item, 1 when none is selected.
    int32_t SelectedSpotSize() const;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    bool FormKeyPress(int Key);
    void FillSpotSizes();
    void LoadControls();
    void ApplyControls();

    void RB_ColorFormat_Click(bool Checked);
    void CB_WebColorWithHashClick();
    void ComboBox_PickerSpotSizeChange();

    QGroupBox* GB_ColorFormat;
    QRadioButton* RB_ColorFormat_HTML;
    QRadioButton* RB_ColorFormat_HTML_Hash;
    QRadioButton* RB_ColorFormat_Hex_Dollar;
    QRadioButton* RB_ColorFormat_Hex_ZeroX;
    QRadioButton* RB_ColorFormat_RGB_Comma;
    QRadioButton* RB_ColorFormat_HSV_Comma;
    QRadioButton* RB_ColorFormat_HLS_Comma;
    QRadioButton* RB_ColorFormat_CMYK_Comma;
    QRadioButton* RB_ColorFormat_RGB_Bracket;
    QRadioButton* RB_ColorFormat_RGBA_Bracket;
    QCheckBox* CB_WebColorWithHash;
    QLabel* Label_PickerSpotSize;
    QComboBox* ComboBox_PickerSpotSize;

    // Each radio button with its TColorFormat ordinal, in the group's order: down the first
    // column, then down the second. The arrow keys follow it.
    struct TFormatButton {
        QRadioButton* Button;
        uint8_t Format;
    };
    std::array<TFormatButton, 10> FFormatButtons{};
    TRadioGroupKeys* FFormatKeys = nullptr;

    // Set while the program itself fills the controls, so that their change signals write
    // nothing back.
    bool FLoading = false;
};
