// The picker on the desktop it runs on (an X display, or a Wayland session through the desktop
// portal).
//
// The picks: the program's own windows, made as its start-up makes them, and a click on "Pick
// from Screen", timed from the click (the button's release, where Qt acts on it) until the
// picker is complete on the screen: its window exposed and the panel shown, and on X11 the
// server done with all of it. The pick is then cancelled, untimed. Three moments, each with and
// without hiding the main window:
// - BM_PickAtStart: 0.3 s after a fresh main window appeared;
// - BM_PickRepeat: the same windows again, half a second after the last pick;
// - BM_PickAfterIdle: a fresh main window after the program idled in its event loop for
//   TAVRIN_BENCH_IDLE_SECONDS (60 unless set), TAVRIN_BENCH_IDLE_PICKS times (2 unless set).
// Beside them the capture alone, one memcpy of a picture of the desktop's size (the floor of
// any copy of it), and the portal's own answer to a screenshot.
//
// The pointer moves over a shown picker with a 9 x 9 spot: the update alone, the move until the
// panel is painted, and until the server has it too, and the server round trip alone. The floor
// of interaction is one 60 Hz frame.
//
// Every wait has a limit; a benchmark whose picker does not show is skipped with an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include "../PaintBench.h"
#include "capture/PickPlatform.h"
#include "capture/ScreenLayout.h"
#include "capture/loader/PickPlatformLoader.h"
#include "capture/portal/PortalRequest.h"
#include "capture/x11/QtX11Connection.h"
#include "shell/MySettings.h"
#include "windows/AboutForm.h"
#include "windows/CreateForm.h"
#include "windows/MainForm.h"
#include "windows/ScreenForm.h"
#include "windows/SettingsForm.h"

namespace {

using TClock = std::chrono::steady_clock;

// Far beyond any pick or move, even under callgrind; a run that waits this long is broken.
constexpr std::chrono::seconds WaitLimit(20);
constexpr std::chrono::milliseconds IdleAfterStart(300);
constexpr std::chrono::milliseconds RepeatGap(500);

int EnvironmentNumber(const char* Name, int Default, int Least)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(Name, &ok);
    return ok && value >= Least ? value : Default;
}

const std::chrono::seconds IdleBeforePick(EnvironmentNumber("TAVRIN_BENCH_IDLE_SECONDS", 60, 0));
const int IdlePicks = EnvironmentNumber("TAVRIN_BENCH_IDLE_PICKS", 2, 1);

// On X11 the server has done all the program sent once it answers a request; a Wayland client
// cannot ask.
void ServerRoundTrip()
{
    if (xcb_connection_t* connection = QtX11Connection())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Runs the event loop until Done() holds; false once the limit has passed.
template <class TDone>
bool WaitUntil(const TDone& Done)
{
    if (Done())
        return true;
    // A wait whose events are already queued sets nothing up.
    QCoreApplication::processEvents();
    if (Done())
        return true;
    const TClock::time_point deadline = TClock::now() + WaitLimit;
    // Wakes the blocking waits below, so that the limit is seen when nothing else happens.
    QTimer heartbeat;
    heartbeat.start(10);
    while (!Done()) {
        if (TClock::now() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The program waits in its event loop, as it does between the user's actions.
void Idle(std::chrono::milliseconds Time)
{
    QEventLoop loop;
    QTimer::singleShot(Time, &loop, &QEventLoop::quit);
    loop.exec();
}

bool IsExposed(const QWidget& Window)
{
    return Window.windowHandle() != nullptr && Window.windowHandle()->isExposed();
}

// Watches one showing of the picker from inside whatever loop runs it, and calls Complete once,
// when the picker is complete on the screen: its window exposed, and the panel's own window
// exposed or, where the panel is a child, the panel painted in its exposed window. Only events
// that arrive after the watch began count. The check runs queued after the event that may
// complete it, so that Qt's own handling of that event (its paint and flush) is part of it.
class TPickerWatch final : public QObject {
public:
    TPickerWatch(TFormScreen& Picker, std::function<void()> Complete)
        : FPicker(Picker), FPanel(*Picker.findChild<QWidget*>(QStringLiteral("PanelPickColor"))),
          FComplete(std::move(Complete))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TPickerWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    TPickerWatch(const TPickerWatch&) = delete;
    TPickerWatch& operator=(const TPickerWatch&) = delete;

    bool Completed() const { return FCompleted; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (FCompleted)
            return false;
        if (Event->type() == QEvent::Expose) {
            if (Watched == FPicker.windowHandle() && IsExposed(FPicker))
                FPickerExposed = true;
            else if (FPanel.isWindow() && Watched == FPanel.windowHandle() && IsExposed(FPanel))
                FPanelExposed = true;
            else
                return false;
        } else if (Event->type() == QEvent::Paint && Watched == &FPanel && !FPanel.isWindow() &&
                   IsExposed(*FPanel.window())) {
            FPanelPainted = true;
        } else {
            return false;
        }
        if (!FCheckQueued) {
            FCheckQueued = true;
            QMetaObject::invokeMethod(
                this, [this] { Check(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Check()
    {
        FCheckQueued = false;
        if (FCompleted || !FPickerExposed || !FPanel.isVisible() ||
            !(FPanel.isWindow() ? FPanelExposed : FPanelPainted))
            return;
        FCompleted = true;
        FComplete();
    }

    TFormScreen& FPicker;
    QWidget& FPanel;
    std::function<void()> FComplete;
    bool FPickerExposed = false;
    bool FPanelExposed = false;
    bool FPanelPainted = false;
    bool FCheckQueued = false;
    bool FCompleted = false;
};

// The program's windows as its start-up makes them (src/app/StartUp.cpp), over default
// settings, the main window shown.
class TProgram {
public:
    explicit TProgram(bool HideOnPick)
    {
        Settings.SetDefaults();
        Settings.HideOnPick = HideOnPick;
        FMain.reset(CreateForm<TFormMain>());
        FScreen.reset(CreateForm<TFormScreen>());
        FScreen->SetPickPlatform(LoadPickPlatform());
        FAbout.reset(CreateForm<TFormAbout>());
        FSettings.reset(CreateForm<TFormSettings>());
        FMain->SetCompanions({FScreen.get(), FAbout.get(), FSettings.get()});
        ShowExposed(*FMain);
    }

    bool Shown() const { return IsExposed(*FMain); }

    // Clicks "Pick from Screen" and returns the time from the click until the picker is
    // complete on the screen; none when it did not show. Returns once the pick has ended and the
    // main window is back on the screen.
    std::optional<TClock::duration> Pick()
    {
        auto& button = *FMain->findChild<QPushButton*>(QStringLiteral("BB_ColorScreen"));
        const QPoint centre = button.rect().center();
        // The press only paints the pressed button; a hand takes longer than that to release.
        SendMouse(button, QEvent::MouseButtonPress, centre);
        QCoreApplication::processEvents();

        TClock::time_point complete;
        // The pick runs in the picker's modal loop, inside the click where the capture answers
        // at once (X11), else later from the event loop (the portal).
        TPickerWatch watch(*FScreen, [&] {
            ServerRoundTrip();
            complete = TClock::now();
            FScreen->FinishPick(false);
        });
        bool stuck = false;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&] {
            stuck = true;
            EndStuckPick();
        });
        limit.start(WaitLimit);
        const TClock::time_point click = TClock::now();
        SendMouse(button, QEvent::MouseButtonRelease, centre);
        const bool ended = WaitUntil([&] {
            return (watch.Completed() || stuck) && !FScreen->isVisible() &&
                QApplication::activeModalWidget() == nullptr && IsExposed(*FMain);
        });
        if (!ended || stuck)
            return std::nullopt;
        return complete - click;
    }

private:
    // A picker that never completed is cancelled, a message box about a failed capture closed.
    void EndStuckPick()
    {
        if (FScreen->isVisible())
            FScreen->FinishPick(false);
        else if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    // Destroyed in the start-up's order, the main window last.
    std::unique_ptr<TFormMain> FMain;
    std::unique_ptr<TFormScreen> FScreen;
    std::unique_ptr<TFormAbout> FAbout;
    std::unique_ptr<TFormSettings> FSettings;
};

bool TimedPick(benchmark::State& State, TProgram& Program)
{
    const std::optional<TClock::duration> time = Program.Pick();
    if (!time) {
        State.SkipWithError("the picker did not show, or the pick did not end");
        return false;
    }
    State.SetIterationTime(std::chrono::duration<double>(*time).count());
    return true;
}

// Each pick in a fresh program, after IdleTime in its event loop.
void PickInFreshProgram(benchmark::State& State, bool HideOnPick,
                        std::chrono::milliseconds IdleTime)
{
    for (auto _ : State) {
        TProgram program(HideOnPick);
        if (!program.Shown()) {
            State.SkipWithError("the main window did not show");
            break;
        }
        Idle(IdleTime);
        if (!TimedPick(State, program))
            break;
    }
}

// The pick after the first one, in the same windows.
void RepeatPick(benchmark::State& State, bool HideOnPick)
{
    TProgram program(HideOnPick);
    Idle(IdleAfterStart);
    if (!program.Shown() || !program.Pick()) {
        State.SkipWithError("the first pick did not show the picker");
        return;
    }
    for (auto _ : State) {
        Idle(RepeatGap);
        if (!TimedPick(State, program))
            break;
    }
}

void BM_PickAtStart(benchmark::State& State)
{
    PickInFreshProgram(State, false, IdleAfterStart);
}

void BM_PickAtStartHideOnPick(benchmark::State& State)
{
    PickInFreshProgram(State, true, IdleAfterStart);
}

void BM_PickRepeat(benchmark::State& State)
{
    RepeatPick(State, false);
}

void BM_PickRepeatHideOnPick(benchmark::State& State)
{
    RepeatPick(State, true);
}

void BM_PickAfterIdle(benchmark::State& State)
{
    PickInFreshProgram(State, false, IdleBeforePick);
}

void BM_PickAfterIdleHideOnPick(benchmark::State& State)
{
    PickInFreshProgram(State, true, IdleBeforePick);
}

// Until the server has made the picture, where it keeps it (X11).
void BM_CaptureOnly(benchmark::State& State)
{
    const std::unique_ptr<TPickPlatform> platform = LoadPickPlatform();
    for (auto _ : State) {
        const TCaptureResult result = CaptureAndWait(*platform);
        if (result.Outcome != TCaptureOutcome::coPicture) {
            State.SkipWithError(result.Message.c_str());
            break;
        }
        ServerRoundTrip();
    }
}

void BM_PictureMemcpy(benchmark::State& State)
{
    const QSize size = CurrentScreenLayout().Desktop.size();
    const size_t bytes = size_t(size.width()) * size_t(size.height()) * 4;
    // Filled, so that the source's pages are there before the first copy.
    const std::vector<uchar> source(bytes, 0x5A);
    std::vector<uchar> target(bytes);
    for (auto _ : State) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(bytes));
}

// The portal's Screenshot from the call until its answer names the file, before Tavrin reads it.
void BM_PortalScreenshotAnswer(benchmark::State& State)
{
    for (auto _ : State) {
        QEventLoop loop;
        TPortalAnswer answer;
        TPortalRequest request(
            QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"),
            {{QStringLiteral("interactive"), false}}, [&](const TPortalAnswer& Answer) {
                answer = Answer;
                loop.quit();
            });
        loop.exec();
        if (!answer.Reached || answer.Code != PortalSuccess) {
            State.SkipWithError(
                ("no screenshot from the portal: " + answer.Error.toStdString()).c_str());
            break;
        }
    }
}

// Counts the paints of a widget.
class TPaintCounter final : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// The picker shown over a capture of the desktop, without a pick sequence, its spot 9 x 9.
class TShownPicker {
public:
    TShownPicker()
    {
        Settings.SetDefaults();
        Settings.PickerSpotSize = 9;
        FForm.SetPickPlatform(LoadPickPlatform());
        FForm.FormCreate();
        TCaptureResult capture = CaptureAndWait(FForm.PickPlatform());
        if (capture.Outcome != TCaptureOutcome::coPicture)
            return;
        FForm.PrepareScreen(std::move(capture.Desktop));
        TPickerWatch watch(FForm, [] {});
        FForm.show();
        if (!WaitUntil([&] { return watch.Completed(); }))
            return;
        FForm.findChild<QWidget*>(QStringLiteral("PanelPickColor"))->installEventFilter(&FPanel);
        FShown = true;
    }
    ~TShownPicker() { FForm.hide(); }
    TShownPicker(const TShownPicker&) = delete;
    TShownPicker& operator=(const TShownPicker&) = delete;

    bool Shown() const { return FShown; }
    TFormScreen& Form() { return FForm; }
    int PanelPaints() const { return FPanel.Paints; }

private:
    TFormScreen FForm;
    TPaintCounter FPanel;
    bool FShown = false;
};

// The primary screen in device pixels: its top-left corner is the same in logical and device
// pixels, its size scales by its ratio.
QRect PrimaryScreenInDevicePixels()
{
    const QScreen& screen = *QGuiApplication::primaryScreen();
    const QRect logical = screen.geometry();
    return QRect(logical.topLeft(), (QSizeF(logical.size()) * screen.devicePixelRatio()).toSize());
}

// A walk over the primary screen, a margin inside its edges, that moves to another pixel at
// every step: an update at the pixel of the last one would paint nothing.
class TWalk {
public:
    TWalk()
    {
        const QRect screen = PrimaryScreenInDevicePixels();
        const int margin = std::min({200, screen.width() / 4, screen.height() / 4});
        FArea = screen.adjusted(margin, margin, -margin, -margin);
    }

    QPoint Next()
    {
        const int step = FStep++;
        QPoint next(FArea.left() + int((int64_t(step) * 7) % FArea.width()),
                    FArea.top() + int((int64_t(step) * 3) % FArea.height()));
        if (next == FLast)
            next.setX(next.x() < FArea.right() ? next.x() + 1 : FArea.left());
        FLast = next;
        return next;
    }

private:
    QRect FArea;
    int FStep = 0;
    QPoint FLast{-1, -1};
};

// The update alone; the repaint it causes runs untimed, so that every update starts from a
// clean window as a real move does.
void BM_UpdateAtSpot9(benchmark::State& State)
{
    TShownPicker picker;
    if (!picker.Shown()) {
        State.SkipWithError("the picker did not show");
        return;
    }
    TWalk walk;
    for (auto _ : State) {
        const QPoint p = walk.Next();
        const int before = picker.PanelPaints();
        picker.Form().UpdateAt(p.x(), p.y());
        State.PauseTiming();
        const bool painted = WaitUntil([&] { return picker.PanelPaints() != before; });
        State.ResumeTiming();
        if (!painted) {
            State.SkipWithError("an update did not paint the panel");
            break;
        }
    }
}

// One pointer move until the panel is painted and flushed and, with WaitForServer, until the
// server has it too; false when the panel did not paint within the limit. Not inlined, so that
// callgrind can count it alone (bench/capture/callgrind_pointer_move.sh). Where the picture is
// the picker's background (X11), the server itself fills the place the panel left.
[[gnu::noinline]] bool OnePointerMove(TShownPicker& Picker, QPoint Pointer, bool WaitForServer)
{
    const int before = Picker.PanelPaints();
    Picker.Form().UpdateAt(Pointer.x(), Pointer.y());
    if (!WaitUntil([&] { return Picker.PanelPaints() != before; }))
        return false;
    if (WaitForServer)
        ServerRoundTrip();
    return true;
}

void PointerMoves(benchmark::State& State, bool WaitForServer)
{
    TShownPicker picker;
    if (!picker.Shown()) {
        State.SkipWithError("the picker did not show");
        return;
    }
    TWalk walk;
    for (auto _ : State) {
        if (!OnePointerMove(picker, walk.Next(), WaitForServer)) {
            State.SkipWithError("a pointer move did not paint the panel");
            break;
        }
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
    if (!picker.Shown()) {
        State.SkipWithError("the picker did not show");
        return;
    }
    for (auto _ : State)
        ServerRoundTrip();
}

BENCHMARK(BM_PickAtStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
BENCHMARK(BM_PickAtStartHideOnPick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
BENCHMARK(BM_PickRepeat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PickRepeatHideOnPick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PickAfterIdle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(IdlePicks);
BENCHMARK(BM_PickAfterIdleHideOnPick)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(IdlePicks);
BENCHMARK(BM_CaptureOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PictureMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PortalScreenshotAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_UpdateAtSpot9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PointerMoveRepaintedSpot9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PointerMovePaintedSpot9)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ServerRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
