/*
 * Puts the strip and the field on one pivot in a shown window and records what reaches them.
 * Colour changes arrive through the pivot's callback and paint events through event filters. The
 * constructor flushes once at its end; after that a test acts, calls Flush and compares the
 * records. Render goes round the window and paints a control straight into an image.
 */
#include "SpectrumTestRig.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "colour/MyCursors.h"

TPaintCounter::TPaintCounter(QWidget& Watched)
{
    Watched.installEventFilter(this);
}

bool TPaintCounter::eventFilter(QObject*, QEvent* Event)
{
    if (Event->type() == QEvent::Paint) {
        ++Count;
        Regions.push_back(static_cast<QPaintEvent*>(Event)->region());
    }
    // False passes the event on, so the watched widget still paints.
    return false;
}

TSpectrumRig::TSpectrumRig(TColorHSV Start, TSpectrumBaseChannel Base)
    : Strip(*new TSpectrumBase(&Window)), Field(*new TSpectrum(&Window))
{
    Pivot.SetColor(Start);
    Field.SetBounds(2, 2, FieldSize, FieldSize);
    Strip.SetBounds(FieldSize + 12, 2, StripWidth, StripHeight);
    Field.SetPivot(&Pivot);
    Strip.SetPivot(&Pivot);
    Pivot.Listeners = {&Strip, &Field};
    Pivot.SetBase(Base);
    Pivot.SetColor(Start);
    // Set after the starting colour and base, so those calls leave no entry in Changes.
    Pivot.OnChange = [this](const TColorHSV& c) { Changes.push_back(c); };
    Window.resize(FieldSize + StripWidth + 16, FieldSize + 4);
    Window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Flush();
}

void TSpectrumRig::Flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QImage Render(TCachedPaintControl& Control)
{
    // A painter needs a device with pixels, even for a control without any.
    QImage screen(Control.size().expandedTo({1, 1}), QImage::Format_RGB32);
    // Pixels that Paint leaves untouched stay magenta and show up in a comparison.
    screen.fill(Qt::magenta);
    QPainter canvas(&screen);
    Control.Paint(canvas);
    return screen;
}

double Quotient(int v, int Divisor)
{
    // The cast comes before the division, so 1 / 2 gives 0.5 and not 0.
    return static_cast<double>(static_cast<long double>(v) / Divisor);
}

double OneMinus(double v)
{
    return static_cast<double>(1.0L - v);
}

namespace {

// The field shows the round selector cursor from the program's cursor list.
class TCursorsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallCustomCursors(); }
};

[[maybe_unused]] const ::testing::Environment* const CursorsEnvironment =
    ::testing::AddGlobalTestEnvironment(new TCursorsEnvironment);

} // namespace
