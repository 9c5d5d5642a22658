/*
 * Checks that colours read from a capture of the desktop match colours known to be on the screen.
 * CheckPickingOnEveryScreen paints one card of patches, shows it in a full-screen window on each
 * screen, waits for it to appear, captures the desktop and closes the windows. ReadScreen then
 * cuts the patches out of the picture and hands their pixels to CheckPicking. Painting and reading
 * both take their positions from PatchPlace and CardOffset, so a change to either place moves both
 * sides together. AllExact and PickingCheckLines turn the finished run into a verdict and into
 * text.
 */
#include "windows/TestCardWindows.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "capture/PickPlatform.h"
#include "capture/PictureSampling.h"

namespace {

// One limit for all windows together; once it has passed, the check goes on even if some are not
// exposed.
constexpr int ShowDeadlineMs = 3000;
// Frames the compositor is given to put the shown card on the screen.
constexpr int FramesToSettle = 3;
constexpr QRgb Surround = 0xFF808080;

QImage CardPicture()
{
    const TPatchPlace card = CardSize();
    QImage picture(card.Width, card.Height, QImage::Format_RGB32);
    picture.fill(Surround);
    const auto patches = TestCardPatches();
    for (int index = 0; index < int(patches.size()); ++index) {
        const TPatchPlace place = PatchPlace(index);
        for (int y = 0; y < place.Height; ++y) {
            // Format_RGB32 stores each pixel as one 32-bit QRgb, which makes the cast valid. The
            // writes below are not bounds-checked, so each patch must lie within CardSize.
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(place.Y + y));
            for (int x = 0; x < place.Width; ++x) {
                // TColor has red in its lowest byte, QRgb has blue there: 0x112233 is split into
                // red 0x33, green 0x22 and blue 0x11.
                const TColor colour = PaintedAt(patches[size_t(index)], x, y);
                row[place.X + x] =
                    qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
            }
        }
    }
    return picture;
}

// Where the card's top-left corner lies on a screen of that many device pixels: the middle.
QPoint CardOffset(QSize ScreenDevice)
{
    const TPatchPlace card = CardSize();
    // A card 600 wide on a screen of 1920 starts at (1920 - 600) / 2 = 660. On a screen smaller
    // than the card the offset stops at 0, so the top-left part stays visible.
    return QPoint(std::max(0, (ScreenDevice.width() - card.Width) / 2),
                  std::max(0, (ScreenDevice.height() - card.Height) / 2));
}

QSize DeviceSize(const QScreen& Screen)
{
    // Qt gives the geometry in logical pixels: 1536x864 at a ratio of 1.25 is 1920x1080. Rounding
    // keeps a product just below a whole number from losing a pixel.
    const qreal ratio = Screen.devicePixelRatio();
    return QSize(int(std::lround(Screen.geometry().width() * ratio)),
                 int(std::lround(Screen.geometry().height() * ratio)));
}

// A full-screen window that paints the card one to one on device pixels, whatever the
// screen's ratio, on a grey surround.
class TCardWindow final : public QWidget {
public:
    TCardWindow(QScreen& Screen, const QImage& Card)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          FCard(Card), FOffset(CardOffset(DeviceSize(Screen)))
    {
        // Qt then does not clear the background first, so paintEvent has to cover the whole
        // exposed area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setScreen(&Screen);
        setGeometry(Screen.geometry());
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        QPainter painter(this);
        // Filled before the transform is set, because the event's rectangle is in logical pixels.
        painter.fillRect(Event->rect(), QColor(Surround));
        // In device pixels, so that no ratio moves or scales a pixel of the card.
        const qreal ratio = devicePixelRatioF();
        // Cancels the scaling Qt applies for the ratio: at 1.5 the factors 1.5 and 1 / 1.5 give 1,
        // and an offset of 660 lands on device pixel 660.
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.drawImage(FOffset, FCard);
    }

private:
    // Refers to the caller's image, which must outlive the window.
    const QImage& FCard;
    QPoint FOffset;
};

// Until every window is exposed and the compositor has shown a few frames since.
void WaitShown(const std::vector<std::unique_ptr<TCardWindow>>& Windows)
{
    QElapsedTimer waited;
    waited.start();
    const auto exposed = [&] {
        return std::all_of(Windows.begin(), Windows.end(), [](const auto& W) {
            return W->windowHandle() != nullptr && W->windowHandle()->isExposed();
        });
    };
    while (!exposed() && waited.elapsed() < ShowDeadlineMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (int frame = 0; frame < FramesToSettle; ++frame) {
        const qreal rate = Windows.empty() ? 60 : Windows.front()->screen()->refreshRate();
        QElapsedTimer frameTime;
        frameTime.start();
        // At 60 Hz a frame lasts 1000 / 60, cut to 16 ms. The lower bound of 1 avoids dividing by
        // a rate of zero and limits a frame to one second. Events keep running meanwhile, since
        // the windows paint through them.
        while (frameTime.elapsed() < qint64(1000 / std::max<qreal>(rate, 1)))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

TCheckResult ReadScreen(const TPicture& Picture, const QRect& Monitor, QPoint Offset)
{
    std::vector<TPatchReading> readings;
    const auto patches = TestCardPatches();
    for (int index = 0; index < int(patches.size()); ++index) {
        const TPatchPlace place = PatchPlace(index);
        const QRect rect(Monitor.topLeft() + Offset + QPoint(place.X, place.Y),
                         QSize(place.Width, place.Height));
        const TPictureExcerpt excerpt = Picture.Read(rect);
        TPatchReading reading{index, place.Width, place.Height, {}};
        for (int y = 0; y < place.Height; ++y) {
            for (int x = 0; x < place.Width; ++x) {
                // The excerpt has its own origin, so a patch pixel at x = 100 in an excerpt
                // starting at 96 is its column 4. Pixels outside the excerpt are still recorded,
                // as NotInPicture, which keeps Width * Height entries in row order.
                const QPoint at = rect.topLeft() + QPoint(x, y) - excerpt.Origin;
                reading.Pixels.push_back(excerpt.Pixels.rect().contains(at)
                                             ? PixelColor(excerpt.Pixels.pixel(at))
                                             : NotInPicture);
            }
        }
        readings.push_back(std::move(reading));
    }
    return CheckPicking(readings);
}

} // namespace

TPickingCheckRun CheckPickingOnEveryScreen(TPickPlatform& Platform)
{
    const QImage card = CardPicture();
    std::vector<std::unique_ptr<TCardWindow>> windows;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        windows.push_back(std::make_unique<TCardWindow>(*screen, card));
        windows.back()->showFullScreen();
    }
    WaitShown(windows);
    TCaptureResult capture = CaptureAndWait(Platform);
    // A picture the display server keeps is taken when first read: now, with the card shown.
    if (capture.Desktop.Picture != nullptr)
        capture.Desktop.Picture->TakeNow();
    // The windows may go only after the picture has been taken, as they are what it has to show.
    windows.clear();

    TPickingCheckRun run;
    if (capture.Outcome != TCaptureOutcome::coPicture || capture.Desktop.Picture == nullptr) {
        run.Failure = capture.Outcome == TCaptureOutcome::coFailed
            ? capture.Message
            : std::string("The desktop gave a colour, not a picture, so there is nothing to check");
        return run;
    }
    const TDesktopPicture& desktop = capture.Desktop;
    // Screens and monitors are paired by index, so both lists must be in the same order; the
    // shorter one ends the loop.
    for (qsizetype i = 0; i < screens.size() && i < desktop.Layout.Monitors.size(); ++i) {
        // Moves the monitor into the picture's coordinates, which start at 0: with the desktop's
        // left edge at -1920, a monitor at 0 is found at 1920.
        const QRect monitor =
            desktop.Layout.Monitors[i].translated(-desktop.Layout.Desktop.topLeft());
        run.Screens.push_back(
            {screens[i]->name(),
             ReadScreen(*desktop.Picture, monitor, CardOffset(DeviceSize(*screens[i])))});
    }
    return run;
}

bool AllExact(const TPickingCheckRun& Run)
{
    // Failure is tested as well because a failed run lists no screens, and all_of is true for an
    // empty list.
    return Run.Failure.empty() &&
        std::all_of(Run.Screens.begin(), Run.Screens.end(),
                    [](const TScreenCheck& Screen) { return Screen.Result.Exact(); });
}

std::vector<std::string> PickingCheckLines(const TPickingCheckRun& Run)
{
    if (!Run.Failure.empty())
        return {"The picture of the desktop could not be taken: " + Run.Failure};
    std::vector<std::string> lines;
    for (const TScreenCheck& screen : Run.Screens) {
        // The screen's name is put before each line only when there are several screens to tell
        // apart.
        const std::string prefix =
            Run.Screens.size() > 1 ? "Screen " + screen.Screen.toStdString() + ": " : std::string();
        for (const std::string& line : CheckReport(screen.Result))
            lines.push_back(prefix + line);
    }
    return lines;
}
