#pragma once
// What the Wayland compositor of this session (WAYLAND_DISPLAY) offers, for the choice of a
// capture source.
#include <QStringList>

// The interfaces its registry advertises; empty where no compositor answers.
QStringList WaylandGlobalInterfaces();
