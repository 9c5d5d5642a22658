#pragma once
// Text colours that stay readable on whatever background a theme gives.
#include <QColor>

// The contrast of two colours as the accessibility guidelines measure it: from 1 (the same
// luminance) to 21 (black on white).
double ContrastRatio(const QColor& A, const QColor& B);

// Foreground where it reads on Background at MinimumRatio; otherwise the colour of its hue and
// saturation, lighter or darker, nearest to it in lightness that does.
QColor ReadableOn(const QColor& Foreground, const QColor& Background, double MinimumRatio = 4.5);
