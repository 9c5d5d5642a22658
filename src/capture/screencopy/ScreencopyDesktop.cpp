/*
 * Builds one picture of the desktop from the outputs' copies. Each Qt screen is first paired with
 * a copy, then the monitors are laid out at native or at Qt's scale, and finally the pixels are
 * written into an image as large as all monitors together. The paired copies, the ratios and the
 * monitors share the order of Screens, so one index serves them all.
 */
#include "capture/screencopy/ScreencopyDesktop.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QScreen>

namespace {

// A name match anywhere in Copies wins over a position match. Unnamed screens skip the first
// search, or they would match an unnamed output by accident. The result points into Copies, or is
// null.
const TOutputCopy* CopyOf(const TScreenPlace& Screen, const std::vector<TOutputCopy>& Copies)
{
    const auto named = std::find_if(Copies.cbegin(), Copies.cend(), [&](const TOutputCopy& C) {
        return !Screen.Name.isEmpty() && C.Name == Screen.Name;
    });
    if (named != Copies.cend())
        return &*named;
    const auto placed = std::find_if(Copies.cbegin(), Copies.cend(), [&](const TOutputCopy& C) {
        return C.Position == Screen.Logical.topLeft();
    });
    return placed != Copies.cend() ? &*placed : nullptr;
}

int Scaled(int Logical, qreal Ratio)
{
    return int(std::lround(Logical * Ratio));
}

// Only the size is scaled; the corner stays as Qt gives it. A 1280x720 screen at (1920, 0) with
// ratio 1.5 becomes 1920x1080 at (1920, 0).
QRect QtDeviceRect(const TScreenPlace& Screen)
{
    return QRect(Screen.Logical.topLeft(),
                 QSize(Scaled(Screen.Logical.width(), Screen.Ratio),
                       Scaled(Screen.Logical.height(), Screen.Ratio)));
}

} // namespace

QList<TScreenPlace> CurrentScreenPlaces()
{
    QList<TScreenPlace> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append({screen->name(), screen->geometry(), screen->devicePixelRatio()});
    return screens;
}

TCaptureResult ScreencopyDesktopPicture(const QList<TScreenPlace>& Screens,
                                        const std::vector<TOutputCopy>& Copies, bool NativeScale)
{
    if (Screens.isEmpty())
        return TCaptureResult::Failed("Qt knows no screen to copy");
    std::vector<const TOutputCopy*> copies;
    for (const TScreenPlace& screen : Screens) {
        const TOutputCopy* copy = CopyOf(screen, Copies);
        if (copy == nullptr || screen.Logical.isEmpty())
            return TCaptureResult::Failed("The compositor gave no copy of the screen " +
                                          screen.Name.toStdString());
        copies.push_back(copy);
    }

    TDesktopPicture desktop;
    TScreenLayout& layout = desktop.Layout;
    if (NativeScale) {
        QList<qreal> ratios;
        for (size_t i = 0; i < copies.size(); ++i)
            ratios.append(qreal(copies[i]->Pixels.Width) / Screens[qsizetype(i)].Logical.width());
        // With a 3840 pixel copy of a 1920 wide screen, the ratio is 2. A neighbour at logical x
        // 1920 with ratio 1 then starts at 3840, just where the first one ends.
        layout.PixelRatio = *std::max_element(ratios.cbegin(), ratios.cend());
        layout.MonitorRatios = ratios;
        for (size_t i = 0; i < copies.size(); ++i) {
            const QPoint logical = Screens[qsizetype(i)].Logical.topLeft();
            layout.Monitors.append(QRect(QPoint(Scaled(logical.x(), layout.PixelRatio),
                                                Scaled(logical.y(), layout.PixelRatio)),
                                         QSize(copies[i]->Pixels.Width, copies[i]->Pixels.Height)));
        }
    } else {
        layout.PixelRatio = Screens.front().Ratio;
        for (const TScreenPlace& screen : Screens)
            layout.Monitors.append(QtDeviceRect(screen));
    }
    for (const QRect& monitor : layout.Monitors)
        layout.Desktop = layout.Desktop.united(monitor);

    QImage picture(layout.Desktop.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return TCaptureResult::Failed("The desktop's picture does not fit in memory");
    // Between monitors of different sizes the desktop shows black; a desktop the monitors
    // tile is written whole by the copies.
    qint64 covered = 0;
    for (const QRect& monitor : layout.Monitors)
        covered += qint64(monitor.width()) * monitor.height();
    // A new QImage is uninitialised, so gaps must be filled. 1920x1080 beside 1280x1024 covers
    // 3384320 of 3456000 pixels, which leaves a gap.
    if (covered < qint64(layout.Desktop.width()) * layout.Desktop.height())
        picture.fill(Qt::black);
    for (size_t i = 0; i < copies.size(); ++i) {
        // The desktop may begin at negative coordinates, but the image begins at (0, 0): with its
        // left edge at -1920, a monitor there moves to 0.
        const QRect place = layout.Monitors[qsizetype(i)].translated(-layout.Desktop.topLeft());
        if (!CopyShmPixels(copies[i]->Pixels, picture, place))
            return TCaptureResult::Failed("The compositor's copy of the screen " +
                                          copies[i]->Name.toStdString() +
                                          " has a pixel format Tavrin cannot read");
    }
    desktop.Picture = std::make_shared<TMemoryPicture>(std::move(picture));
    TCaptureResult result;
    result.Outcome = TCaptureOutcome::coPicture;
    result.Desktop = std::move(desktop);
    return result;
}
