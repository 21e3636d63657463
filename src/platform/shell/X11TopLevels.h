#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// The top-level windows of an X11 display as programs see them, and what is asked of them.
namespace X11TopLevels {

// A reply of xcb, freed when it goes.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply>
ReplyPtr<Reply> owned(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// The window manager's client list (_NET_CLIENT_LIST), then the root window's children
// (the top-level windows themselves where no window manager runs, its frames where one
// does), each once, the root's children from the bottom of the stacking order up.
QList<xcb_window_t> windows(xcb_connection_t *connection, xcb_window_t root);
// The class part of WM_CLASS ("instance\0class\0"); empty when the window has none.
QByteArray windowClass(xcb_connection_t *connection, xcb_window_t window);
// A window the user sees as one of its own: shown, neither a menu or tip (override-redirect)
// nor a dialog over another window (transient for it).
bool isShownMainWindow(xcb_connection_t *connection, xcb_window_t window);
// Where the window stands on the root, in the display's pixels, with the frame a window
// manager puts around it (_NET_FRAME_EXTENTS); empty when the window is gone.
QRect frame(xcb_connection_t *connection, xcb_window_t window, xcb_window_t root);

} // namespace X11TopLevels
