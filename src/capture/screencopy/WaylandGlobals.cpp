/*
 * Lists the interfaces the Wayland compositor announces, using a connection opened for this call
 * alone; the list is empty when connecting fails.
 */
#include "capture/screencopy/WaylandGlobals.h"

#include <wayland-client.h>

namespace {

void Global(void* Data, wl_registry*, uint32_t, const char* Interface, uint32_t)
{
    static_cast<QStringList*>(Data)->append(QString::fromUtf8(Interface));
}

void GlobalRemove(void*, wl_registry*, uint32_t)
{
}

constexpr wl_registry_listener Listener = {Global, GlobalRemove};

} // namespace

QStringList WaylandGlobalInterfaces()
{
    QStringList interfaces;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return interfaces;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &Listener, &interfaces);
    // The handler fills the list during this round trip; if it fails, a partial list is dropped.
    if (wl_display_roundtrip(display) < 0)
        interfaces.clear();
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return interfaces;
}
