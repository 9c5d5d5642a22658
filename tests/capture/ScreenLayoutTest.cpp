/*
 * Checks two pure functions on monitor layouts with tables of cases: which rectangle belongs to a
 * point, and where an information panel goes beside the pointer. Two helper layouts supply the
 * awkward geometry, one with an output that overlaps its monitors and one with negative
 * coordinates. Each table is walked by a loop that names the running case in its failure messages.
 */
#include <gtest/gtest.h>

#include "capture/ScreenLayout.h"

namespace {

// Rectangles are compared as text so that a failure prints readable coordinates and sizes.
std::string Text(const QRect& R)
{
    return std::to_string(R.x()) + "," + std::to_string(R.y()) + " " + std::to_string(R.width()) +
        "x" + std::to_string(R.height());
}

// Qt's order on an X server with two monitors set on one output: the monitors, then the output.
TScreenLayout SideBySide()
{
    return {{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080), QRect(0, 0, 3840, 1080)},
            QRect(0, 0, 3840, 1080)};
}

// A second monitor left of and above the primary one.
TScreenLayout LeftOfPrimary()
{
    // The desktop is the bounding box of both monitors: x runs from -1280 to 1920 and y from -200
    // to 1080. The left monitor ends at y 824, so the area below it belongs to the desktop but to
    // no monitor.
    return {{QRect(0, 0, 1920, 1080), QRect(-1280, -200, 1280, 1024)},
            QRect(-1280, -200, 3200, 1280)};
}

TEST(MonitorRectAt, GivesTheFirstMonitorHoldingThePointElseTheDesktop)
{
    // The right and bottom edges are exclusive: x 1919 is on the left monitor and 1920 on the
    // right one. With a single monitor the desktop is expected even though the point lies on the
    // smaller monitor.
    const struct {
        const char* Name;
        TScreenLayout Layout;
        QPoint Point;
        QRect Expected;
    } cases[] = {
        {"left monitor", SideBySide(), {1919, 500}, QRect(0, 0, 1920, 1080)},
        {"right edge belongs to the next monitor",
         SideBySide(),
         {1920, 500},
         QRect(1920, 0, 1920, 1080)},
        {"first in order wins over the whole output",
         SideBySide(),
         {0, 0},
         QRect(0, 0, 1920, 1080)},
        {"bottom edge is outside", SideBySide(), {100, 1080}, QRect(0, 0, 3840, 1080)},
        {"negative coordinates", LeftOfPrimary(), {-1, -200}, QRect(-1280, -200, 1280, 1024)},
        {"on no monitor", LeftOfPrimary(), {-100, 900}, QRect(-1280, -200, 3200, 1280)},
        {"one monitor gives the desktop",
         {{QRect(0, 0, 800, 600)}, QRect(0, 0, 1024, 768)},
         {10, 10},
         QRect(0, 0, 1024, 768)},
        {"no monitors", {{}, QRect(0, 0, 640, 480)}, {10, 10}, QRect(0, 0, 640, 480)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Text(MonitorRectAt(c.Layout, c.Point)), Text(c.Expected));
    }
}

TEST(InfoPanelPlace, SitsBelowRightOfThePointerAndFlipsAtTheMonitorUnderIt)
{
    // The panel stands 8 pixels off the pointer, so it needs 193 pixels to the right and 171
    // below. From x 1727 it ends exactly at 1920 and stays; from 1728 it flips to 1728 - 193 =
    // 1535.
    const QSize panel(185, 163);
    const struct {
        const char* Name;
        TScreenLayout Layout;
        // Point is in screen coordinates and selects the monitor; PicturePoint is the same spot
        // counted from the desktop's corner, and the result is in those coordinates. In the last
        // case -150 + 193 passes the left monitor's edge at 0, so x becomes 1130 - 193 = 937.
        QPoint Point, PicturePoint, Expected;
    } cases[] = {
        {"room on both sides", SideBySide(), {500, 500}, {500, 500}, {508, 508}},
        {"100 pixels from the right edge",
         SideBySide(),
         {1820, 500},
         {1820, 500},
         {1820 - 193, 508}},
        {"exactly fits", SideBySide(), {1920 - 193, 1080 - 171}, {1727, 909}, {1735, 917}},
        {"one pixel too wide and too tall", SideBySide(), {1728, 910}, {1728, 910}, {1535, 739}},
        {"right monitor's own edge", SideBySide(), {3700, 100}, {3700, 100}, {3507, 108}},
        {"left of the inner edge on the right monitor",
         SideBySide(),
         {1930, 100},
         {1930, 100},
         {1938, 108}},
        {"screen coordinates negative, picture coordinates not",
         LeftOfPrimary(),
         {-150, 500},
         {1130, 700},
         {937, 708}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QPoint place = InfoPanelPlace(c.Layout, c.Point, c.PicturePoint, panel);
        EXPECT_EQ(place.x(), c.Expected.x());
        EXPECT_EQ(place.y(), c.Expected.y());
    }
}

} // namespace
