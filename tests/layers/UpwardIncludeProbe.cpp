// The spectrum controls lie under the windows.
#include "windows/MainForm.h"
