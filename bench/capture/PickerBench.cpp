// The picker on the desktop it runs on (an X display, or a Wayland session through the desktop
// portal): from the moment the pick starts (the capture) until the picker's picture is painted
// and, on X11, on the server; the capture alone, and the portal's own answer to a screenshot;
// the cost of one pointer move with a 9 x 9 spot, with and without the repaint it causes, and
// the server round trip alone.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <xcb/xcb.h>

#include "capture/PortalRequest.h"
#include "capture/QtX11Connection.h"
#include "colour/MyCursors.h"
#include "shell/MySettings.h"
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

void BM_PickToPickerPainted(benchmark::State& State)
{
    TFormScreen form;
    form.FormCreate();
    TPaintCounter counter;
    form.findChild<QWidget*>(QStringLiteral("Image"))->installEventFilter(&counter);
    for (auto _ : State) {
        const int before = counter.Paints;
        form.PrepareScreen(CaptureAndWait(form.PickPlatform()).Desktop);
        form.show();
        WaitForPaint(counter, before);
        State.PauseTiming();
        form.hide();
        QCoreApplication::processEvents();
        ServerRoundTrip();
        State.ResumeTiming();
    }
}

void BM_CaptureOnly(benchmark::State& State)
{
    TFormScreen form;
    for (auto _ : State) {
        const TCaptureResult result = CaptureAndWait(form.PickPlatform());
        if (result.Outcome != TCaptureOutcome::coPicture) {
            State.SkipWithError(result.Message.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.Desktop.Picture.constBits());
    }
}

// The portal's Screenshot from the call until its answer names the file, before Tavrin reads it.
void BM_PortalScreenshotAnswer(benchmark::State& State)
{
    for (auto _ : State) {
        QEventLoop loop;
        TPortalAnswer answer;
        TPortalRequest request(QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"),
                               {{QStringLiteral("interactive"), false}}, 20000, [&](const TPortalAnswer& Answer) {
                                   answer = Answer;
                                   loop.quit();
                               });
        loop.exec();
        if (!answer.Reached || answer.Code != PortalSuccess) {
            State.SkipWithError(("no screenshot from the portal: " + answer.Error.toStdString()).c_str());
            return;
        }
    }
}

class TShownPicker {
public:
    TShownPicker()
    {
        Settings.PickerSpotSize = 9;
        Form.FormCreate();
        Form.PrepareScreen(CaptureAndWait(Form.PickPlatform()).Desktop);
        Form.show();
        Form.findChild<QWidget*>(QStringLiteral("PanelPickColor"))->installEventFilter(&Counter);
        while (Counter.Paints == 0)
            QCoreApplication::processEvents();
    }
    TFormScreen Form;
    TPaintCounter Counter;
};

QPoint Walk(int Step)
{
    return QPoint(200 + (Step * 7) % 3000, 200 + (Step * 3) % 1500);
}

void BM_UpdateAtSpot9(benchmark::State& State)
{
    TShownPicker picker;
    int step = 0;
    for (auto _ : State) {
        const QPoint p = Walk(step++);
        picker.Form.UpdateAt(p.x(), p.y());
    }
    QCoreApplication::processEvents();
}

// Pointer moves, each timed until the panel is painted and, with WaitForServer, until the
// server has taken the picture too.
void PointerMoves(benchmark::State& State, bool WaitForServer)
{
    TShownPicker picker;
    int step = 0;
    for (auto _ : State) {
        const QPoint p = Walk(step++);
        const int before = picker.Counter.Paints;
        picker.Form.UpdateAt(p.x(), p.y());
        if (WaitForServer)
            WaitForPaint(picker.Counter, before);
        else
            while (picker.Counter.Paints == before)
                QCoreApplication::processEvents();
    }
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

BENCHMARK(BM_PickToPickerPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_CaptureOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PortalScreenshotAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_UpdateAtSpot9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PointerMoveRepaintedSpot9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PointerMovePaintedSpot9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ServerRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallCustomCursors();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
