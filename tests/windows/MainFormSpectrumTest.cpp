// The spectrum beside the editors: the pivot takes every typed colour, and a drag on the field
// or a change of the base channel comes back into the editors without writing the pivot back.
#include "windows/MainFormRig.h"

#include <QRadioButton>

#include "spectrum/MySpectrum.h"
#include "spectrum/QtColor.h"

namespace {

// The field's picture as it is painted now, at the right end of its top row: full saturation
// and full value for a hue base, so it shows the field's hue.
QRgb TopRightOfField(TSpectrum& Field)
{
    const QImage picture = Field.grab().toImage();
    return picture.pixel(picture.width() - 1, 0) & 0xFFFFFF;
}

class MainFormSpectrumTest : public MainFormTest {
protected:
    TSpectrum& Field() const { return *Form->findChild<TSpectrum*>(); }
    TSpectrumBase& Strip() const { return *Form->findChild<TSpectrumBase*>(); }
    const TColorHSV& PivotColor() const { return Field().Pivot()->Color(); }
};

TEST_F(MainFormSpectrumTest, BothControlsFollowOnePivotWithTheHueBase)
{
    Settings.SelectedColor = 0x0080FF;
    Create();
    ASSERT_EQ(Field().Pivot(), Strip().Pivot());
    EXPECT_EQ(Field().Pivot()->Base(), sbHue);
    EXPECT_TRUE(Form->findChild<QRadioButton*>(QStringLiteral("RB_Base_H"))->isChecked());
    EXPECT_EQ(Field().size(), QSize(311, 311));
    EXPECT_EQ(Strip().size(), QSize(31, 311));
    EXPECT_EQ(PivotColor(), ColorToHSV(0x0080FF));
}

TEST_F(MainFormSpectrumTest, ATypedGreyGivesThePivotHueZero)
{
    Settings.SelectedColor = 0x805500; // H 200, S 100, V 50
    Create();
    EXPECT_EQ(TopRightOfField(Field()), ColorToQRgb(HSVToColor({PivotColor().H, 1, 1})) & 0xFFFFFF);
    Type("Edit_HSV_S", "0");
    Key("Edit_HSV_S", Qt::Key_Return);
    EXPECT_EQ(ShownRGB(), "128,128,128");
    EXPECT_EQ(PivotColor().H, 0.0);
    EXPECT_EQ(TopRightOfField(Field()), qRgb(255, 0, 0) & 0xFFFFFF);
}

TEST_F(MainFormSpectrumTest, ADragToAGreyKeepsTheFieldsHue)
{
    Settings.SelectedColor = 0xFFAA00; // H 200, S 100, V 100
    Settings.ColorToClipboard = true;
    Create();
    const double hue = PivotColor().H;
    ClipboardTexts.clear();
    QTest::mousePress(&Field(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 100));
    QTest::mouseMove(&Field(), QPoint(-20, 150));
    QTest::mouseRelease(&Field(), Qt::LeftButton, Qt::NoModifier, QPoint(-20, 150));

    EXPECT_EQ(PivotColor().H, hue);
    EXPECT_EQ(PivotColor().S, 0.0);
    EXPECT_EQ(Text("Edit_HSV_H"), "0");
    EXPECT_EQ(Text("Edit_HSV_S"), "0");
    EXPECT_EQ(TopRightOfField(Field()), qRgb(0, 170, 255) & 0xFFFFFF);
    // The pivot is not written back: one ShowColor, one copy per mouse event.
    EXPECT_EQ(ClipboardTexts.size(), 2u);
    EXPECT_EQ(Settings.SelectedColor & 0xFF, (Settings.SelectedColor >> 8) & 0xFF);
}

TEST_F(MainFormSpectrumTest, AnotherBaseChannelRefreshesTheEditorsOnce)
{
    Settings.SelectedColor = 0x1E140A;
    Settings.ColorToClipboard = true;
    Create();
    ClipboardTexts.clear();
    QTest::mouseClick(Form->findChild<QRadioButton*>(QStringLiteral("RB_Base_V")), Qt::LeftButton,
                      Qt::NoModifier, QPoint(8, 9));
    EXPECT_EQ(Field().Pivot()->Base(), sbValue);
    EXPECT_EQ(ClipboardTexts, std::vector<std::string>{"#0A141E"});
    EXPECT_EQ(Text("Edit_CSS"), "10,20,30");
}

} // namespace
