// Cost of a field and a strip rebuild at the main window's sizes, and of a paint of a clean
// field (the cache copy plus the ring), offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include "colour/MyCursors.h"
#include "spectrum/MySpectrum.h"

namespace {

template <typename Control>
struct TBenchRig {
    TBenchRig(int Width, int Height, TSpectrumBaseChannel Base)
    {
        Pivot.SetColor({0.6, 0.7, 0.8});
        Subject.SetBounds(0, 0, Width, Height);
        Subject.SetPivot(&Pivot);
        Pivot.Listeners = {&Subject};
        Pivot.SetBase(Base);
        Screen = QImage(Width, Height, QImage::Format_RGB32);
    }
    TSpectrumPivot Pivot;
    Control Subject;
    QImage Screen;
};

template <typename Control>
void Rebuild(benchmark::State& State, int Width, int Height)
{
    TBenchRig<Control> Rig(Width, Height, static_cast<TSpectrumBaseChannel>(State.range(0)));
    QPainter Canvas(&Rig.Screen);
    for (auto _ : State) {
        Rig.Subject.InvalidateCache();
        Rig.Subject.Paint(Canvas);
    }
    benchmark::DoNotOptimize(Rig.Subject.Cache().constBits());
    State.counters["rebuilds"] = Rig.Subject.PaintCacheCount();
}

void FieldRebuild(benchmark::State& State)
{
    Rebuild<TSpectrum>(State, 311, 311);
}

void StripRebuild(benchmark::State& State)
{
    Rebuild<TSpectrumBase>(State, 31, 311);
}

void CleanFieldPaint(benchmark::State& State)
{
    TBenchRig<TSpectrum> Rig(311, 311, sbHue);
    QPainter Canvas(&Rig.Screen);
    Rig.Subject.Paint(Canvas);
    for (auto _ : State)
        Rig.Subject.Paint(Canvas);
    State.counters["rebuilds"] = Rig.Subject.PaintCacheCount();
}

} // namespace

BENCHMARK(FieldRebuild)->Arg(sbHue)->Arg(sbSaturation)->Arg(sbValue)->Unit(benchmark::kMillisecond);
BENCHMARK(StripRebuild)->Arg(sbHue)->Arg(sbSaturation)->Arg(sbValue)->Unit(benchmark::kMillisecond);
BENCHMARK(CleanFieldPaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    InstallCustomCursors();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
