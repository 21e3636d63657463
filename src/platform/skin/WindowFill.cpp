/*
 * Changes the background attribute of a top-level X11 window over the connection Qt itself uses.
 * set() works out the colour's pixel value for the window's visual and makes it the background;
 * clear() puts "no pixmap" in its place. Both flush, as the request could otherwise wait in xcb's
 * buffer while the program is busy.
 */
#include "WindowFill.h"

#include <QColor>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t *x11Connection()
{
    // qGuiApp is null before the application object exists, and the interface is null on a
    // platform that is not X11.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A colour channel (0-255) placed into the bits of `mask`.
uint32_t channel(int value, uint32_t mask)
{
    // Without a set bit the loop below would find no end.
    if (!mask)
        return 0;
    int shift = 0;
    while (!(mask & (1u << shift)))
        ++shift;
    const uint32_t maximum = mask >> shift;
    // For mask 0xf800 shift is 11 and maximum 31: value 255 gives 0xf800, value 128 gives 15 and
    // so 0x7800.
    return (uint32_t(value) * maximum / 255) << shift & mask;
}

// The pixel value of `colour` in the visual the window was made with.
uint32_t pixelOf(xcb_connection_t *connection, xcb_window_t window, const QColor &colour)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    // Without a reply the visual is unknown, and the search is left to end in the 24-bit value.
    const xcb_visualid_t visual = attributes ? attributes->visual : 0;
    std::free(attributes);
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem; xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
            for (auto type = xcb_depth_visuals_iterator(depth.data); type.rem; xcb_visualtype_next(&type))
                if (type.data->visual_id == visual)
                    return channel(colour.red(), type.data->red_mask) | channel(colour.green(), type.data->green_mask)
                        | channel(colour.blue(), type.data->blue_mask);
    return uint32_t(colour.rgb() & 0xffffff); // the usual 24-bit true colour
}

} // namespace

namespace WindowFill {

void set(QWidget &window, const QColor &colour)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window.isWindow())
        return;
    const auto id = xcb_window_t(window.winId());
    const uint32_t pixel = pixelOf(connection, id, colour);
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &pixel);
    xcb_flush(connection);
}

void clear(QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    // internalWinId() does not create a native window as winId() does: a widget without one has no
    // fill to remove.
    if (!connection || !window.isWindow() || !window.internalWinId())
        return;
    const uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(connection, xcb_window_t(window.internalWinId()), XCB_CW_BACK_PIXMAP, &none);
    xcb_flush(connection);
}

} // namespace WindowFill
