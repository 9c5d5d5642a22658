/*
 * Swallows the expose events that belong to a watched window's own mapping. The filter sees native
 * events before Qt handles them: a map notify stores its sequence number for the window, and an
 * expose with the same number is dropped.
 */
#include "capture/StaleExposes.h"

#include <QCoreApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include "capture/QtX11Connection.h"

TStaleExposes::TStaleExposes()
{
    if (QtX11Connection() == nullptr)
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    FInstalled = true;
}

TStaleExposes::~TStaleExposes()
{
    if (FInstalled)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void TStaleExposes::Watch(QWindow& Window)
{
    if (FInstalled)
        FMappedAt.insert(uint32_t(Window.winId()), 0);
}

bool TStaleExposes::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*)
{
    if (EventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    // The top bit only marks an event sent by another client, so it is masked off the type.
    switch (event->response_type & 0x7F) {
    case XCB_MAP_NOTIFY: {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (auto watched = FMappedAt.find(map->window); watched != FMappedAt.end())
            *watched = event->full_sequence;
        return false;
    }
    case XCB_EXPOSE: {
        const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
        const auto watched = FMappedAt.constFind(expose->window);
        // Returning true drops the event. For a window mapped at 500, an expose numbered 501 still
        // reaches Qt.
        return watched != FMappedAt.constEnd() && *watched != 0 && *watched == event->full_sequence;
    }
    default:
        return false;
    }
}
