// The X11 capture's dependency: the default path reaches it, the windows do not link it.
#include <xcb/xcb.h>
