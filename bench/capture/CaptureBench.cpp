// The desktop capture on the display in $DISPLAY (measured on a 3840 x 2160 Xvfb): the plain
// GetImage and the MIT-SHM transfer side by side, the cost of a fresh segment per pick, and a
// memcpy of the same bytes as the floor. Without a display: the conversion of a 3840 x 2160
// picture from the server's other pixel layouts (--benchmark_filter=Convert).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "capture/PixelLayout.h"
#include "capture/X11DesktopCapture.h"

namespace {

void SetBytes(benchmark::State& State, const QImage& Picture)
{
    State.SetBytesProcessed(int64_t(State.iterations()) * Picture.sizeInBytes());
    State.counters["width"] = Picture.width();
    State.counters["height"] = Picture.height();
}

void BM_CapturePlainGetImage(benchmark::State& State)
{
    TX11DesktopCapture capture(TCaptureTransport::ctPlainRequest);
    QImage picture;
    for (auto _ : State) {
        capture.CaptureRect(picture, capture.RootRect());
        benchmark::DoNotOptimize(picture.constBits());
    }
    SetBytes(State, picture);
}

void BM_CaptureSharedMemoryKeptSegment(benchmark::State& State)
{
    TX11DesktopCapture capture;
    if (!capture.UsesSharedMemory()) {
        State.SkipWithError("the server offers no MIT-SHM");
        return;
    }
    QImage picture;
    capture.CaptureRect(picture, capture.RootRect());
    for (auto _ : State) {
        capture.CaptureRect(picture, capture.RootRect());
        benchmark::DoNotOptimize(picture.constBits());
    }
    SetBytes(State, picture);
}

// Holding on to the previous picture forces a new segment on every capture.
void BM_CaptureSharedMemoryNewSegment(benchmark::State& State)
{
    TX11DesktopCapture capture;
    QImage picture;
    QImage previous;
    for (auto _ : State) {
        previous = picture;
        capture.CaptureRect(picture, capture.RootRect());
        benchmark::DoNotOptimize(picture.constBits());
    }
    SetBytes(State, picture);
}

void BM_MemcpyOfTheSameBytes(benchmark::State& State)
{
    TX11DesktopCapture capture;
    QImage picture;
    capture.CaptureRect(picture, capture.RootRect());
    const size_t bytes = size_t(picture.sizeInBytes());
    std::vector<uchar> target(bytes);
    for (auto _ : State) {
        std::memcpy(target.data(), picture.constBits(), bytes);
        benchmark::ClobberMemory();
    }
    SetBytes(State, picture);
}

// Arg: bits per pixel; 16 is 565, 24 is 888 in three bytes, 32 is 10-10-10.
void BM_ConvertFrom(benchmark::State& State)
{
    TPixelLayout layout;
    layout.BitsPerPixel = int(State.range(0));
    if (layout.BitsPerPixel == 16)
        layout = {0xF800, 0x07E0, 0x001F, 16};
    else if (layout.BitsPerPixel == 32)
        layout = {0x3FF00000, 0xFFC00, 0x3FF, 32};
    const QSize size(3840, 2160);
    std::vector<uint8_t> rows(size_t(RowStride(layout, size.width())) * size_t(size.height()));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = uint8_t(i * 7 + (i >> 12));
    const TPixelConverter converter(layout);
    QImage picture;
    for (auto _ : State) {
        picture = converter.ToRGB32(rows.data(), size);
        benchmark::DoNotOptimize(picture.constBits());
    }
    SetBytes(State, picture);
}

BENCHMARK(BM_ConvertFrom)
    ->Arg(16)
    ->Arg(24)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1);
BENCHMARK(BM_CapturePlainGetImage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_CaptureSharedMemoryKeptSegment)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_CaptureSharedMemoryNewSegment)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_MemcpyOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

BENCHMARK_MAIN();
