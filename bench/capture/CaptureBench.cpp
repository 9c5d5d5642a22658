// The desktop capture on the display in $DISPLAY (measured on a 3840 x 2160 Xvfb): the server's
// copy of the root into a pixmap of its own, until the server has made it; the read-back of the
// pixels one pointer move needs (the magnifier's 21 x 21 square); the whole picture read back
// as a plain GetImage would take it; and a memcpy of the same bytes as the floor. Without a
// display: the conversion of a 3840 x 2160 picture from the server's other pixel layouts
// (--benchmark_filter=Convert).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

#include "capture/x11/PixelLayout.h"
#include "capture/x11/X11DesktopCapture.h"

namespace {

void SetBytes(benchmark::State& State, QSize Size)
{
    State.SetBytesProcessed(int64_t(State.iterations()) * Size.width() * Size.height() * 4);
    State.counters["width"] = Size.width();
    State.counters["height"] = Size.height();
}

QImage Whole(const TPicture& Picture)
{
    return Picture.Read(QRect(QPoint(0, 0), Picture.Size())).Pixels;
}

// Over a connection of its own, so that a round trip tells when the server's copy is done.
void BM_CaptureServerCopy(benchmark::State& State)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QSize size;
    {
        TX11DesktopCapture capture(connection);
        for (auto _ : State) {
            const std::shared_ptr<TPicture> picture = capture.CaptureRect(capture.RootRect());
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            size = picture->Size();
        }
    }
    xcb_disconnect(connection);
    SetBytes(State, size);
}

void BM_ReadBackOneMove(benchmark::State& State)
{
    TX11DesktopCapture capture;
    const std::shared_ptr<TPicture> picture = capture.CaptureRect(capture.RootRect());
    int step = 0;
    for (auto _ : State) {
        const QPoint at(200 + (step * 7) % 1500, 200 + (step * 3) % 700);
        ++step;
        benchmark::DoNotOptimize(picture->Read(QRect(at, QSize(21, 21))).Pixels.constBits());
    }
}

void BM_ReadBackWholePicture(benchmark::State& State)
{
    TX11DesktopCapture capture;
    const std::shared_ptr<TPicture> picture = capture.CaptureRect(capture.RootRect());
    for (auto _ : State)
        benchmark::DoNotOptimize(Whole(*picture).constBits());
    SetBytes(State, picture->Size());
}

void BM_MemcpyOfTheSameBytes(benchmark::State& State)
{
    TX11DesktopCapture capture;
    const QImage picture = Whole(*capture.CaptureRect(capture.RootRect()));
    const size_t bytes = size_t(picture.sizeInBytes());
    std::vector<uchar> target(bytes);
    for (auto _ : State) {
        std::memcpy(target.data(), picture.constBits(), bytes);
        benchmark::ClobberMemory();
    }
    SetBytes(State, picture.size());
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
    SetBytes(State, picture.size());
}

BENCHMARK(BM_ConvertFrom)
    ->Arg(16)
    ->Arg(24)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1);
BENCHMARK(BM_CaptureServerCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadBackOneMove)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadBackWholePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_MemcpyOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

BENCHMARK_MAIN();
