#pragma once
// The strip and the field wired to one pivot as the main window wires them, in a shown
// window, with a record of the owner callback and of each control's paint events.
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QWidget>
#include <ostream>
#include <vector>

#include "spectrum/MySpectrum.h"

// Counts the paint events that reach one widget and keeps the region of each.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget& Watched);
    int Count = 0;
    std::vector<QRegion> Regions;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

class TSpectrumRig {
public:
    static constexpr int FieldSize = 311;
    static constexpr int StripWidth = 31;
    static constexpr int StripHeight = 311;

    explicit TSpectrumRig(TColorHSV Start, TSpectrumBaseChannel Base = sbHue);

    // Delivers the pending paint requests.
    void Flush();

    QWidget Window;
    TSpectrumPivot Pivot;
    TSpectrumBase& Strip;
    TSpectrum& Field;
    TPaintCounter StripPaints{Strip};
    TPaintCounter FieldPaints{Field};
    // Every colour that reached OnChange, in order.
    std::vector<TColorHSV> Changes;
};

inline void PrintTo(const QSize& Size, std::ostream* os)
{
    *os << Size.width() << " x " << Size.height();
}

// What the control shows: Paint on a fresh image of the control's size.
QImage Render(TCachedPaintControl& Control);

// v / Divisor and 1 − v, each formed in extended precision and stored as a double, as the
// controls form their fractions.
double Quotient(int v, int Divisor);
double OneMinus(double v);
