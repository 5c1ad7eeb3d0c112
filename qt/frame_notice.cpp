/*
 * Tells by event type and window id whether an X event concerns the given window; built without
 * the xcb header, it answers false to everything.
 */
#include "qt/frame_notice.h"

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define VARNELLE_HAVE_XCB 1
#endif

bool IsFrameNotice(const QByteArray& eventType, const void* pMessage, WId window) {
#ifdef VARNELLE_HAVE_XCB
    // The cast below holds only for this event type; other platforms pass messages of another
    // layout.
    if (eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return false;
    const auto* pEvent = static_cast<const xcb_generic_event_t*>(pMessage);
    // The high bit marks an event that another client sent, as window managers do.
    switch (pEvent->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY:
        return reinterpret_cast<const xcb_property_notify_event_t*>(pEvent)->window == window;
    case XCB_CONFIGURE_NOTIFY:
        // Here the field event would name the window that received the notice, window the one that
        // changed.
        return reinterpret_cast<const xcb_configure_notify_event_t*>(pEvent)->window == window;
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t*>(pEvent)->window == window;
    default:
        return false;
    }
#else
    (void)eventType;
    (void)pMessage;
    (void)window;
    return false;
#endif
}
