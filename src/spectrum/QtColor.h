#pragma once
// TColor is $00BBGGRR with red in the low byte; QRgb is 0xAARRGGBB with blue in the low byte.
#include <QColor>

#include "colour/MyColorModel.h"

inline QRgb ColorToQRgb(TColor c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
