#pragma once
// The program's own pictures, compiled in from resources/images.qrc.
#include <QIcon>
#include <QPixmap>

// The pipette of the main window's "Pick from Screen" button, 24 by 24.
QIcon PickButtonIcon();
// The 64 by 64 logo of the About window.
QPixmap LogoPixmap();
// The window icon: the icon theme's "tavrin" where installed, else the logo at 64 and 128
// pixels.
QIcon ProgramIcon();
