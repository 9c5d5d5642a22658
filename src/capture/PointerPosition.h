#pragma once
// The pointer's position in device pixels of the desktop, exact also where Qt scales its
// coordinates (QCursor::pos() rounds to whole logical pixels there).
#include <optional>

#include <QPoint>

// Empty when the position cannot be read.
std::optional<QPoint> DevicePointerPosition();
