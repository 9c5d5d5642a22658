#pragma once
// What happens to the screen around a pick when the main window hides. On X11 a plain window
// manager unmaps a window at once; a compositing one may fade it out, and the windows it
// uncovered repaint only when their programs get round to it. Both functions do nothing on a
// platform other than X11.
#include <functional>

class QWindow;

// Asks a compositing window manager to show and hide Window without an animation (KWin's
// _KDE_NET_WM_SKIP_CLOSE_ANIMATION; window managers without one ignore it), or to animate it
// again.
void SetTransitionsDisabled(QWindow& Window, bool Disabled);

// Called after HiddenWindow was hidden: waits, at most half a second, until its frame is off
// the screen, lets this program repaint what it uncovered, and waits while the other programs
// answer their expose events: until the screen has seen no drawing for a few milliseconds
// (the X DAMAGE of the root), 40 ms at most, so that a capture taken next shows the desktop
// without the window. CaptureWhileQuiet, where given, is called during that wait once the
// screen has been quiet for a moment, and once more after drawing that follows; true when
// nothing was drawn after its last call began, so that what it took stands for a capture now.
bool BroadcastRepaint(QWindow& HiddenWindow, const std::function<void()>& CaptureWhileQuiet = {});
