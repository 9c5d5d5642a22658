#pragma once
// Placement of a window when it is shown.
class QWidget;

// Moves Window so that its whole frame, title bar included, is centred on Owner's frame, or on
// the available area of the primary screen when Owner is null or hidden. Call as the window
// is shown. Until the window manager has framed the window its frame is not known: Owner's
// frame margins stand in for its own (one desktop decorates both alike), and once its own are
// known the window is centred again if they differ.
void CentreOnWindow(QWidget& Window, const QWidget* Owner);
