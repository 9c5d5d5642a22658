#pragma once
// The copies of the compositor's outputs put together as the picker's picture of the desktop.
// Qt knows each screen by name and by its place in logical pixels; the compositor names its
// outputs and hands over each one's pixels at the output's own resolution.
#include <vector>

#include <QList>
#include <QRect>
#include <QString>

#include "capture/CaptureSource.h"
#include "capture/screencopy/ShmPixels.h"

// One of Qt's screens.
struct TScreenPlace {
    QString Name;
    QRect Logical; // its place on the desktop in logical pixels
    qreal Ratio = 1; // Qt's device pixels per logical pixel for it
};

// One output's copy.
struct TOutputCopy {
    QString Name;
    QPoint Position; // the output's top-left corner in the compositor's logical layout
    TShmPixels Pixels;
};

// Qt's screens now.
QList<TScreenPlace> CurrentScreenPlaces();

// The picture of Screens (in Qt's order) from Copies, each screen matched to the copy of the
// same name, or else to the copy at its place. A native Wayland client (NativeScale) shows
// each screen in a window of its own: every screen keeps its copy's pixels, its ratio is its
// copy's width over its logical width, and the monitors lie at their logical places scaled by
// the largest ratio, so that none overlaps another. An X client shows one window over the
// desktop in Qt's device pixels (as CurrentScreenLayout gives them): each copy is sampled to
// its monitor's size. Nothing is marked filtered. Failed where a screen has no copy or a copy
// cannot be converted.
TCaptureResult ScreencopyDesktopPicture(const QList<TScreenPlace>& Screens,
                                        const std::vector<TOutputCopy>& Copies, bool NativeScale);
