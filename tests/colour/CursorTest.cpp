#include "colour/MyCursors.h"

#include <QCursor>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

TEST(CustomCursors, InstalledUnderTheirIdsWithTheirHotSpots)
{
    InstallCustomCursors();
    const struct {
        int Id;
        QPoint HotSpot;
    } rows[] = {
        {crBlendedCrosshair, {15, 15}},
        {crRoundSelector, {15, 15}},
        {crColorPicker, {1, 30}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Id);
        const QCursor& cursor = ScreenCursor(row.Id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        ASSERT_FALSE(cursor.pixmap().isNull());
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), row.HotSpot);
        // The hot spot lies on a drawn pixel for the pipette, and on the open centre of the
        // crosshair and the ring.
        const bool opaqueAtHotSpot = qAlpha(cursor.pixmap().toImage().pixel(row.HotSpot)) != 0;
        EXPECT_EQ(opaqueAtHotSpot, row.Id == crColorPicker);
    }
    EXPECT_EQ(ScreenCursor(crDefault).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ScreenCursor(42).shape(), Qt::ArrowCursor);
}

} // namespace
