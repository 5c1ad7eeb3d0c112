#pragma once

#include <QByteArray>
#include <QWindow>

// Whether a native event may have changed the frame the window manager gives a window. On X
// the window manager publishes the frame's extents as a property of the window, and Qt
// takes them afresh after such a change or a change of the window's configuration; neither
// reaches the window as an event when the window itself stays where it is.
bool IsFrameNotice(const QByteArray& eventType, const void* pMessage, WId window);
