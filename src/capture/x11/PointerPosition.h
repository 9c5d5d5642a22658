#pragma once
// The pointer's position in device pixels of the desktop, exact also where Qt scales its
// coordinates (QCursor::pos() rounds to whole logical pixels there).
#include <optional>

#include <QPoint>

// Empty when the position cannot be read.
std::optional<QPoint> DevicePointerPosition();

// Puts the pointer at Device (device pixels) of the X server Qt runs on; false when Qt does not
// run on one.
bool WarpPointer(QPoint Device);
