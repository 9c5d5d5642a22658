// Cost of a field and a strip rebuild at the main window's sizes, beside the floor of a field
// rebuild in plain double arithmetic; of a paint of a clean field (the cache copy plus the
// ring); and of one step of a drag on the field until every control has been repainted,
// offscreen.
#include <benchmark/benchmark.h>

#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <vector>

#include "../PaintBench.h"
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
    TBenchRig<Control> rig(Width, Height, static_cast<TSpectrumBaseChannel>(State.range(0)));
    QPainter canvas(&rig.Screen);
    for (auto _ : State) {
        rig.Subject.InvalidateCache();
        rig.Subject.Paint(canvas);
    }
    benchmark::DoNotOptimize(rig.Subject.Cache().constBits());
    State.counters["rebuilds"] = rig.Subject.PaintCacheCount();
}

constexpr int FieldSize = 311;

void FieldRebuild(benchmark::State& State)
{
    Rebuild<TSpectrum>(State, FieldSize, FieldSize);
}

// The floor for FieldRebuild, never shown: HSVToColor's conversion of every pixel spelled in
// plain double arithmetic, without the extended intermediates that the program's colours need.
QRgb AllDoubleHSVToQRgb(double H, double S, double V)
{
    double R = V, G = V, B = V;
    if (S != 0) {
        double h6 = 6 * H;
        if (h6 < 0 || h6 >= 6)
            h6 = 0;
        const int sextant = static_cast<int>(h6);
        const double f = h6 - sextant;
        const double p = (1 - S) * V;
        const double q = (1 - f * S) * V;
        const double t = (1 - (1 - f) * S) * V;
        switch (sextant) {
        case 0:
            G = t;
            B = p;
            break;
        case 1:
            R = q;
            B = p;
            break;
        case 2:
            R = p;
            B = t;
            break;
        case 3:
            R = p;
            G = q;
            break;
        case 4:
            R = t;
            G = p;
            break;
        default:
            G = p;
            B = q;
            break;
        }
    }
    const auto byte = [](double Channel) {
        return static_cast<int>(std::lrint(255 * Channel) & 0xFF);
    };
    return qRgb(byte(R), byte(G), byte(B));
}

std::vector<double> AllDoubleFractions(int Count)
{
    std::vector<double> fractions(Count);
    for (int i = 0; i < Count; ++i)
        fractions[i] = i * (1.0 / (Count - 1));
    return fractions;
}

// Row by row, as the field fills its cache; Pixel gives the colour at fx and 1 − fy.
template <typename TPixel>
void FillAllDouble(QImage& Cache, TPixel Pixel)
{
    const std::vector<double> fx = AllDoubleFractions(Cache.width());
    const std::vector<double> fy = AllDoubleFractions(Cache.height());
    for (int y = 0; y < Cache.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(Cache.scanLine(y));
        const double down = 1 - fy[y];
        for (int x = 0; x < Cache.width(); ++x)
            row[x] = Pixel(fx[x], down);
    }
}

void FieldRebuildAllDouble(benchmark::State& State)
{
    const TColorHSV c{0.6, 0.7, 0.8};
    QImage cache(FieldSize, FieldSize, QImage::Format_RGB32);
    for (auto _ : State) {
        switch (State.range(0)) {
        case sbHue:
            FillAllDouble(
                cache, [&c](double fx, double Down) { return AllDoubleHSVToQRgb(c.H, fx, Down); });
            break;
        case sbSaturation:
            FillAllDouble(
                cache, [&c](double fx, double Down) { return AllDoubleHSVToQRgb(fx, c.S, Down); });
            break;
        default:
            FillAllDouble(
                cache, [&c](double fx, double Down) { return AllDoubleHSVToQRgb(fx, Down, c.V); });
            break;
        }
        benchmark::DoNotOptimize(cache.constBits());
        benchmark::ClobberMemory();
    }
}

void StripRebuild(benchmark::State& State)
{
    Rebuild<TSpectrumBase>(State, 31, 311);
}

void CleanFieldPaint(benchmark::State& State)
{
    TBenchRig<TSpectrum> rig(FieldSize, FieldSize, sbHue);
    QPainter canvas(&rig.Screen);
    rig.Subject.Paint(canvas);
    for (auto _ : State)
        rig.Subject.Paint(canvas);
    State.counters["rebuilds"] = rig.Subject.PaintCacheCount();
}

// Adds up the area of every paint event that reaches the watched widgets.
class TPaintedArea : public QObject {
public:
    void Watch(QWidget& Widget) { Widget.installEventFilter(this); }
    long long Pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            for (const QRect& r : static_cast<QPaintEvent*>(Event)->region())
                Pixels += static_cast<long long>(r.width()) * r.height();
        return false;
    }
};

// The field and the strip wired to one pivot in a shown window, as the main window has them.
// One step is a mouse move on the field and the delivery of every repaint it asked for, through
// to the window system; painted_px is the area that the paint events of both controls cover.
void FieldDragRepaint(benchmark::State& State)
{
    QWidget window;
    TSpectrumPivot pivot;
    auto& field = *new TSpectrum(&window);
    auto& strip = *new TSpectrumBase(&window);
    field.SetBounds(2, 2, FieldSize, FieldSize);
    strip.SetBounds(FieldSize + 12, 2, 31, FieldSize);
    field.SetPivot(&pivot);
    strip.SetPivot(&pivot);
    pivot.Listeners = {&strip, &field};
    pivot.SetBase(static_cast<TSpectrumBaseChannel>(State.range(0)));
    pivot.SetColor({0.6, 0.7, 0.8});
    window.resize(FieldSize + 47, FieldSize + 4);
    ShowExposed(window);
    TPaintedArea painted;
    painted.Watch(field);
    painted.Watch(strip);

    const int moves = DragOver(State, field);
    State.counters["painted_px"] = static_cast<double>(painted.Pixels) / moves;
}

} // namespace

BENCHMARK(FieldRebuild)->Arg(sbHue)->Arg(sbSaturation)->Arg(sbValue)->Unit(benchmark::kMillisecond);
BENCHMARK(FieldRebuildAllDouble)
    ->Arg(sbHue)
    ->Arg(sbSaturation)
    ->Arg(sbValue)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StripRebuild)->Arg(sbHue)->Arg(sbSaturation)->Arg(sbValue)->Unit(benchmark::kMillisecond);
BENCHMARK(CleanFieldPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(FieldDragRepaint)
    ->Arg(sbHue)
    ->Arg(sbSaturation)
    ->Arg(sbValue)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
