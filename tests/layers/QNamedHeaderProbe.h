// A header of the project whose name starts with Qt, in a folder the probe links: not Qt's own.
#include "spectrum/QtColor.h"
