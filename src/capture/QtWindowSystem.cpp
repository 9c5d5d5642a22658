/*
 * Reads and moves the pointer through QCursor; with the out-of-reach flag set, both calls report
 * failure without touching it.
 */
#include "capture/QtWindowSystem.h"

#include <QCursor>

#include "capture/ScreenLayout.h"

std::optional<QPoint> TQtWindowSystem::PointerPosition() const
{
    if (FPointerOutOfReach)
        return std::nullopt;
    return DevicePointFromGlobal(QCursor::pos());
}

bool TQtWindowSystem::MovePointer(QPoint Device)
{
    if (FPointerOutOfReach)
        return false;
    QCursor::setPos(Device);
    return true;
}
