// The probe links only the base layer.
#include "shell/MySettings.h"
