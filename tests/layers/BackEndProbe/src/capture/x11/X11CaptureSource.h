// Known to the capture's loader alone.
#include "capture/PickPlatform.h"
