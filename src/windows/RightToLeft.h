#pragma once
// The windows place their controls at fixed positions, which Qt does not mirror by itself for a
// right-to-left language. This mirrors every such control within its container.
class QWidget;

// Moves each control that is not managed by a layout to the mirror image of its place inside
// its parent, at every depth below the window.
void MirrorControls(QWidget& Window);
