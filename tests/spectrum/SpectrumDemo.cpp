// Both spectrum controls at the main window's sizes, wired to one pivot, for looking at them
// on a display. Arguments: base (h, s or v), then H, S, V as fractions.
#include <QApplication>
#include <QString>
#include <QWidget>

#include "colour/MyCursors.h"
#include "spectrum/MySpectrum.h"

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    InstallCustomCursors();
    const QStringList Arguments = App.arguments();
    auto Number = [&](int i, double Default) {
        return Arguments.size() > i ? Arguments[i].toDouble() : Default;
    };
    const QString Base = Arguments.size() > 1 ? Arguments[1] : QStringLiteral("h");

    QWidget Window;
    Window.setWindowTitle(QStringLiteral("Spectrum"));
    TSpectrumPivot Pivot;
    Pivot.SetColor({Number(2, 0.6), Number(3, 0.7), Number(4, 0.8)});
    auto* Field = new TSpectrum(&Window);
    auto* Strip = new TSpectrumBase(&Window);
    Field->SetBounds(8, 8, 311, 311);
    Strip->SetBounds(327, 8, 31, 311);
    Field->SetPivot(&Pivot);
    Strip->SetPivot(&Pivot);
    Pivot.Listeners = {Strip, Field};
    Pivot.SetBase(Base == QLatin1String("s") ? sbSaturation
                  : Base == QLatin1String("v") ? sbValue
                                               : sbHue);
    Pivot.SetColor(Pivot.Color());
    Window.resize(366, 327);
    Window.show();
    return App.exec();
}
