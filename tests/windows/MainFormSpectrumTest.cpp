// The spectrum beside the editors: the pivot takes every typed colour, and a drag on the field
// or a change of the base channel comes back into the editors without writing the pivot back.
#include "windows/MainFormRig.h"

#include <QHash>
#include <QPaintEvent>
#include <QRadioButton>
#include <QRegion>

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

// What Qt paints of each watched widget, in the widget's own coordinates.
class TPaintedParts : public QObject {
public:
    explicit TPaintedParts(const QList<QLineEdit*>& Widgets)
    {
        for (QWidget* widget : Widgets)
            widget->installEventFilter(this);
    }
    QRegion Of(const QWidget& Widget) const { return FPainted.value(&Widget); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            FPainted[Watched] += static_cast<QPaintEvent*>(Event)->region();
        return false;
    }

private:
    QHash<const QObject*, QRegion> FPainted;
};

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

TEST_F(MainFormSpectrumTest, ADragRepaintsOnlyTheEditorsWhoseTextChanges)
{
    Settings.SelectedColor = 0x0000FF; // H 0, S 100, V 100
    Create();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    const int right = Field().width();
    QTest::mousePress(&Field(), Qt::LeftButton, Qt::NoModifier, QPoint(right, 0));
    QApplication::processEvents();
    const QList<QLineEdit*> editors = Form->findChildren<QLineEdit*>();
    QHash<const QLineEdit*, QString> before;
    for (const QLineEdit* editor : editors)
        before[editor] = editor->text();
    // Left with the caret before its text, as by a click there: a write would move it.
    Editor("Edit_HSV_H").setCursorPosition(0);
    QApplication::processEvents();
    TPaintedParts painted(editors);

    // Down the right edge of the field under the hue base only the value falls.
    QTest::mouseMove(&Field(), QPoint(right, 150));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.Of(Editor("Edit_HSV_V")).isEmpty(); }));
    EXPECT_EQ(Text("Edit_HSV_V"), "52");
    EXPECT_EQ(Text("Edit_HSV_H"), "0");
    EXPECT_EQ(Text("Edit_HSV_S"), "100");
    for (const QLineEdit* editor : editors) {
        SCOPED_TRACE(editor->objectName().toStdString());
        // Neighbours in a column share their frame lines, so a changed editor's repaint may
        // reach those of the next one.
        const QRect inside = editor->rect().adjusted(0, 2, 0, -2);
        if (editor->text() == before[editor])
            EXPECT_FALSE(painted.Of(*editor).intersects(inside));
        else
            EXPECT_TRUE((QRegion(inside) - painted.Of(*editor)).isEmpty());
    }
    EXPECT_EQ(Editor("Edit_HSV_H").cursorPosition(), 0);
    QTest::mouseRelease(&Field(), Qt::LeftButton, Qt::NoModifier, QPoint(right, 150));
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
