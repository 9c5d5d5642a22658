#pragma once
// KWin's pictures of the screens, one each in its native pixels, put together as the picture
// of the whole desktop.
#include <QImage>
#include <QList>

#include "capture/DesktopPicture.h"

// Screens[i] is the picture of Layout.Monitors[i]. A picture of another size than its monitor
// (a scale Qt rounded) is scaled to it, and that monitor is marked as filtered.
TDesktopPicture KWinDesktopPicture(const QList<QImage>& Screens, const TScreenLayout& Layout);
