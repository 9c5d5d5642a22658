// Through the compiler's default path, without Qt's include folders.
#include <qt6/QtCore/qconfig.h>
