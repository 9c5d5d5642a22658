// One step of a drag on the main window's spectrum field: the mouse move, then the delivery of
// every repaint that it asked for, through to the window system, so the editors, the swatch, the
// field and the strip show the new colour. One figure per base channel: with the hue
// base neither picture is rebuilt, with saturation or value the strip is rebuilt on every move.
#include <benchmark/benchmark.h>

#include <memory>

#include "../PaintBench.h"
#include "shell/MySettings.h"
#include "spectrum/MySpectrum.h"
#include "windows/CreateForm.h"
#include "windows/MainForm.h"

namespace {

void FieldDragWithRepaint(benchmark::State& State)
{
    Settings.SetDefaults();
    Settings.SelectedColor = 0x2080E0;
    std::unique_ptr<TFormMain> form(CreateForm<TFormMain>());
    ShowExposed(*form);
    auto& field = *form->findChild<TSpectrum*>();
    field.Pivot()->SetBase(static_cast<TSpectrumBaseChannel>(State.range(0)));
    form->repaint();

    DragOver(State, field);
    State.SetLabel(State.range(0) == sbHue              ? "hue base"
                       : State.range(0) == sbSaturation ? "saturation base"
                                                        : "value base");
}

} // namespace

BENCHMARK(FieldDragWithRepaint)
    ->Arg(sbHue)
    ->Arg(sbSaturation)
    ->Arg(sbValue)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
