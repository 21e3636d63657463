#pragma once

// What the X server itself says of the keyboard, for tests on a real X11 display.

#include <QGuiApplication>

#include <cstdlib>
#include <xcb/xcb.h>

// The window X gives the keyboard to now (asked on the program's own connection); none off X11.
inline xcb_window_t x11KeyboardWindow()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection()
                                                                                                 : nullptr;
    if (!connection)
        return XCB_WINDOW_NONE;
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return focus;
}
