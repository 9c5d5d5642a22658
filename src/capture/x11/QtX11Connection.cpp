/*
 * Fetches the xcb connection from Qt's application object, null before that object exists.
 */
#include "capture/x11/QtX11Connection.h"

#include <QGuiApplication>

xcb_connection_t* QtX11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
