// One step of a drag on the main window's spectrum field: the mouse move, then the painting.
// FieldDragWithRepaint repaints the whole window at once, so every editor, the swatch, the
// field and the strip are painted with the new colour; FieldDragPaintedByEventLoop lets the
// event loop paint only what the move marked for repainting, as a real drag does. Offscreen,
// one figure per base channel: with the hue base neither picture is rebuilt, with saturation
// or value the strip is rebuilt on every move.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>

#include "colour/MyCursors.h"
#include "shell/MySettings.h"
#include "spectrum/MySpectrum.h"
#include "windows/CreateForm.h"
#include "windows/MainForm.h"

namespace {

void SendMouse(QWidget& Widget, QEvent::Type Type, QPoint At)
{
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(Type, At, Widget.mapToGlobal(At), button, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Widget, &event);
}

enum class TPaint { WholeWindow, MarkedParts };

void PaintWindow(QWidget& Form, TPaint Paint)
{
    if (Paint == TPaint::WholeWindow)
        Form.repaint();
    else
        QApplication::processEvents();
}

void FieldDrag(benchmark::State& State, TPaint Paint)
{
    Settings.SetDefaults();
    Settings.SelectedColor = 0x2080E0;
    std::unique_ptr<TFormMain> form(CreateForm<TFormMain>());
    form->show();
    QApplication::processEvents();
    auto& field = *form->findChild<TSpectrum*>();
    field.Pivot()->SetBase(static_cast<TSpectrumBaseChannel>(State.range(0)));
    PaintWindow(*form, Paint);

    SendMouse(field, QEvent::MouseButtonPress, QPoint(150, 150));
    int step = 0;
    for (auto _ : State) {
        // A path over the whole field, so that no two neighbouring moves land on one point.
        const QPoint at((step * 37) % field.width(), (step * 53) % field.height());
        ++step;
        SendMouse(field, QEvent::MouseMove, at);
        PaintWindow(*form, Paint);
    }
    SendMouse(field, QEvent::MouseButtonRelease, QPoint(150, 150));
    State.SetLabel(State.range(0) == sbHue              ? "hue base"
                       : State.range(0) == sbSaturation ? "saturation base"
                                                        : "value base");
}

void FieldDragWithRepaint(benchmark::State& State)
{
    FieldDrag(State, TPaint::WholeWindow);
}

void FieldDragPaintedByEventLoop(benchmark::State& State)
{
    FieldDrag(State, TPaint::MarkedParts);
}

} // namespace

BENCHMARK(FieldDragWithRepaint)
    ->Arg(sbHue)
    ->Arg(sbSaturation)
    ->Arg(sbValue)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FieldDragPaintedByEventLoop)
    ->Arg(sbHue)
    ->Arg(sbSaturation)
    ->Arg(sbValue)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InstallCustomCursors();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
