// The picker on the desktop it runs on (an X display, or a Wayland session through the desktop
// portal): from the click on Pick until the picker's picture is painted and, on X11, on the
// server, for the first pick of a fresh program (after its start-up idle) and for a repeat, with
// and without hiding the main window; the capture alone, one memcpy of the captured picture
// (the floor of any copy of it), and the portal's own answer to a screenshot; the cost of one
// pointer move with a 9 x 9 spot, with and without the repaint it causes, and the server round
// trip alone. The floor of interaction is one 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include "capture/loader/PickPlatformLoader.h"
#include "capture/portal/PortalRequest.h"
#include "capture/x11/QtX11Connection.h"
#include "colour/MyCursors.h"
#include "shell/MySettings.h"
#include "windows/PickSequence.h"
#include "windows/ScreenForm.h"

namespace {

// Counts finished paints of a widget.
class TPaintCounter final : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// The picture is painted by the picker's window itself where the platform puts it (X11), else by
// its view.
void WatchPicturePaints(TFormScreen& Form, TPaintCounter& Counter)
{
    Form.installEventFilter(&Counter);
    Form.findChild<QWidget*>(QStringLiteral("Image"))->installEventFilter(&Counter);
}

// On X11 the paint is done once the server has it; a Wayland client cannot ask.
void ServerRoundTrip()
{
    if (xcb_connection_t* connection = QtX11Connection())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void WaitForPaint(const TPaintCounter& Counter, int Before)
{
    while (Counter.Paints == Before)
        QCoreApplication::processEvents();
    ServerRoundTrip();
}

// Lets the event loop run for a while, as a program does between its start and the first click.
void RunIdle(int Milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < Milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A main window and the picker, as the program has them after start-up.
struct TPickRig {
    TPickRig()
    {
        Main.resize(640, 400);
        Main.show();
        Form.SetPickPlatform(LoadPickPlatform());
        Form.FormCreate();
        WatchPicturePaints(Form, Counter);
        while (!Main.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        RunIdle(IdleAfterStart);
    }

    // From the click until the picker's picture is painted and on the server. Where the platform
    // puts the picture, the put goes out as the window is shown.
    void Pick()
    {
        const int before = Counter.Paints;
        HideForPick(Main, Form.PickPlatform());
        Form.PrepareScreen(CaptureAndWait(Form.PickPlatform()).Desktop);
        Form.show();
        if (Form.testAttribute(Qt::WA_PaintOnScreen))
            ServerRoundTrip();
        else
            WaitForPaint(Counter, before);
    }

    void Close()
    {
        Form.hide();
        RestoreAfterPick(Main, Form.PickPlatform());
        while (!Main.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ServerRoundTrip();
    }

    static constexpr int IdleAfterStart = 2500;
    QWidget Main;
    TFormScreen Form;
    TPaintCounter Counter;
};

// Each iteration a fresh picker and main window, idle for a moment after their start.
void FirstPick(benchmark::State& State, bool HideOnPick)
{
    Settings.HideOnPick = HideOnPick;
    for (auto _ : State) {
        State.PauseTiming();
        auto rig = std::make_unique<TPickRig>();
        State.ResumeTiming();
        rig->Pick();
        State.PauseTiming();
        rig->Close();
        rig.reset();
        State.ResumeTiming();
    }
}

void RepeatPick(benchmark::State& State, bool HideOnPick)
{
    Settings.HideOnPick = HideOnPick;
    TPickRig rig;
    rig.Pick();
    rig.Close();
    for (auto _ : State) {
        rig.Pick();
        State.PauseTiming();
        rig.Close();
        State.ResumeTiming();
    }
}

void BM_PickFirst(benchmark::State& State)
{
    FirstPick(State, false);
}

void BM_PickFirstHideOnPick(benchmark::State& State)
{
    FirstPick(State, true);
}

void BM_PickRepeat(benchmark::State& State)
{
    RepeatPick(State, false);
}

void BM_PickRepeatHideOnPick(benchmark::State& State)
{
    RepeatPick(State, true);
}

void BM_CaptureOnly(benchmark::State& State)
{
    TFormScreen form;
    form.SetPickPlatform(LoadPickPlatform());
    for (auto _ : State) {
        const TCaptureResult result = CaptureAndWait(form.PickPlatform());
        if (result.Outcome != TCaptureOutcome::coPicture) {
            State.SkipWithError(result.Message.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.Desktop.Picture.get());
    }
}

void BM_PictureMemcpy(benchmark::State& State)
{
    TFormScreen form;
    form.SetPickPlatform(LoadPickPlatform());
    const TCaptureResult result = CaptureAndWait(form.PickPlatform());
    const TPicture& whole = *result.Desktop.Picture;
    const QImage picture = whole.Read(QRect(QPoint(0, 0), whole.Size())).Pixels;
    std::vector<uchar> target(size_t(picture.sizeInBytes()));
    for (auto _ : State) {
        std::memcpy(target.data(), picture.constBits(), target.size());
        benchmark::ClobberMemory();
    }
}

// The portal's Screenshot from the call until its answer names the file, before Tavrin reads it.
void BM_PortalScreenshotAnswer(benchmark::State& State)
{
    for (auto _ : State) {
        QEventLoop loop;
        TPortalAnswer answer;
        TPortalRequest request(
            QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"),
            {{QStringLiteral("interactive"), false}}, 20000, [&](const TPortalAnswer& Answer) {
                answer = Answer;
                loop.quit();
            });
        loop.exec();
        if (!answer.Reached || answer.Code != PortalSuccess) {
            State.SkipWithError(
                ("no screenshot from the portal: " + answer.Error.toStdString()).c_str());
            return;
        }
    }
}

class TShownPicker {
public:
    TShownPicker()
    {
        Settings.PickerSpotSize = 9;
        Form.SetPickPlatform(LoadPickPlatform());
        Form.FormCreate();
        Form.PrepareScreen(CaptureAndWait(Form.PickPlatform()).Desktop);
        Form.show();
        Form.findChild<QWidget*>(QStringLiteral("PanelPickColor"))->installEventFilter(&Counter);
        WatchPicturePaints(Form, PictureCounter);
        while (Counter.Paints == 0)
            QCoreApplication::processEvents();
    }
    TFormScreen Form;
    TPaintCounter Counter; // the panel's paints
    TPaintCounter PictureCounter;
};

QPoint Walk(int Step)
{
    return QPoint(200 + (Step * 7) % 3000, 200 + (Step * 3) % 1500);
}

void WaitForPanelPaint(const TPaintCounter& Counter, int Before)
{
    while (Counter.Paints == Before)
        QCoreApplication::processEvents();
}

// The update alone; the repaint it causes runs untimed, so that every update starts from a
// clean window as a real move does.
void BM_UpdateAtSpot9(benchmark::State& State)
{
    TShownPicker picker;
    int step = 0;
    for (auto _ : State) {
        const QPoint p = Walk(step++);
        const int before = picker.Counter.Paints;
        picker.Form.UpdateAt(p.x(), p.y());
        State.PauseTiming();
        WaitForPanelPaint(picker.Counter, before);
        State.ResumeTiming();
    }
}

// One pointer move until the panel is painted and, with WaitForServer, until the server has
// taken the picture too. Not inlined, so that callgrind can count it alone
// (bench/capture/callgrind_pointer_move.sh).
// Where the platform puts the picture, the server asks for the place the panel left only once
// it has moved the panel's window; that put is part of the repaint.
[[gnu::noinline]] void OnePointerMove(TShownPicker& Picker, QPoint Pointer, bool WaitForServer)
{
    const int before = Picker.Counter.Paints;
    const int pictureBefore = Picker.PictureCounter.Paints;
    Picker.Form.UpdateAt(Pointer.x(), Pointer.y());
    if (!WaitForServer) {
        WaitForPanelPaint(Picker.Counter, before);
        return;
    }
    WaitForPaint(Picker.Counter, before);
    if (Picker.Form.testAttribute(Qt::WA_PaintOnScreen))
        WaitForPaint(Picker.PictureCounter, pictureBefore);
}

void PointerMoves(benchmark::State& State, bool WaitForServer)
{
    TShownPicker picker;
    int step = 0;
    for (auto _ : State)
        OnePointerMove(picker, Walk(step++), WaitForServer);
}

void BM_PointerMoveRepaintedSpot9(benchmark::State& State)
{
    PointerMoves(State, true);
}

void BM_PointerMovePaintedSpot9(benchmark::State& State)
{
    PointerMoves(State, false);
}

// The floor of a repainted move: the one round trip to the server that closes it.
void BM_ServerRoundTrip(benchmark::State& State)
{
    TShownPicker picker;
    for (auto _ : State)
        ServerRoundTrip();
}

BENCHMARK(BM_PickFirst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
BENCHMARK(BM_PickFirstHideOnPick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
BENCHMARK(BM_PickRepeat)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_PickRepeatHideOnPick)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_CaptureOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PictureMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PortalScreenshotAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_UpdateAtSpot9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PointerMoveRepaintedSpot9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PointerMovePaintedSpot9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ServerRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallCustomCursors();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
