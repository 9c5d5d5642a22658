#include "capture/PickPlatform.h"
#include "capture/x11/X11CaptureSource.h"
