/*
 * Finds, places and measures windows by sending X requests over a connection this object owns. The
 * constructor fills the Connection struct that the methods share, and each window method first
 * asks isConnected, so without a display it returns an empty result or does nothing. Methods that
 * change a window end in sync; those that measure one wait for the server's reply, and a null
 * reply, as for a window already gone, gives an empty result.
 */
#include "X11InstallerWindows.h"

#include "X11TopLevels.h"

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

using X11TopLevels::owned;

struct X11InstallerWindows::Connection {
    xcb_connection_t *connection = nullptr;
    int screenNumber = 0;
    xcb_screen_t *screen = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;

    // Waits until the server has carried out every request sent so far, so that other
    // clients see the windows where they were put.
    void sync()
    {
        // The server handles one client's requests in order, so the reply to this harmless
        // question proves the earlier ones are done. The caller owns the reply, and free accepts
        // null.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
};

X11InstallerWindows::X11InstallerWindows(const QByteArray &display)
    : m_x(std::make_unique<Connection>())
{
    m_x->connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &m_x->screenNumber);
    // xcb_connect gives a connection object even on failure, and the destructor must still release
    // it. Returning here leaves screen null and ewmhReady false.
    if (xcb_connection_has_error(m_x->connection))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_x->connection));
    // Screens are counted from 0: for display ":0.1" screenNumber is 1 and one step reaches the
    // second root.
    for (int i = 0; i < m_x->screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    m_x->screen = it.rem ? it.data : nullptr;
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(m_x->connection, &m_x->ewmh);
    m_x->ewmhReady = cookies && xcb_ewmh_init_atoms_replies(&m_x->ewmh, cookies, nullptr);
}

X11InstallerWindows::~X11InstallerWindows()
{
    if (m_x->ewmhReady)
        xcb_ewmh_connection_wipe(&m_x->ewmh);
    if (m_x->connection)
        xcb_disconnect(m_x->connection);
}

bool X11InstallerWindows::isConnected() const
{
    return m_x->connection && !xcb_connection_has_error(m_x->connection) && m_x->screen;
}

std::optional<InstallerWindows::Window> X11InstallerWindows::findByClass(const QByteArray &windowClass)
{
    if (!isConnected())
        return std::nullopt;
    for (xcb_window_t window : X11TopLevels::windows(m_x->connection, m_x->screen->root))
        if (X11TopLevels::windowClass(m_x->connection, window) == windowClass)
            return window;
    return std::nullopt;
}

QSize X11InstallerWindows::screenSize()
{
    if (!isConnected())
        return QSize();
    return QSize(m_x->screen->width_in_pixels, m_x->screen->height_in_pixels);
}

void X11InstallerWindows::placeAbove(Window window, const QRect &frame)
{
    if (!isConnected())
        return;
    xcb_connection_t *c = m_x->connection;
    xcb_map_window(c, window);
    // The values must stand in ascending order of their mask bits. A negative coordinate survives
    // the cast, as the server reads the low 16 bits as signed: -10 is sent as 0xFFFFFFF6 and read
    // as -10.
    const uint32_t values[] = {uint32_t(frame.x()), uint32_t(frame.y()), uint32_t(frame.width()),
                               uint32_t(frame.height()), XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                             | XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                         values);
    // A window manager keeps the window above others only when asked this way.
    if (m_x->ewmhReady)
        xcb_ewmh_request_change_wm_state(&m_x->ewmh, m_x->screenNumber, window, XCB_EWMH_WM_STATE_ADD,
                                         m_x->ewmh._NET_WM_STATE_ABOVE, XCB_NONE,
                                         XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    m_x->sync();
}

std::optional<InstallerWindows::Window> X11InstallerWindows::windowAt(Window window, const QPoint &point)
{
    if (!isConnected())
        return std::nullopt;
    xcb_connection_t *c = m_x->connection;
    auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    // The point counts from the window's inner corner: at width 100, x from 0 to 99 is inside and
    // 100 is not.
    if (!geometry || point.x() < 0 || point.y() < 0 || point.x() >= geometry->width || point.y() >= geometry->height)
        return std::nullopt;
    // Translating from the window to itself leaves the point unchanged; the request is made for
    // the reply's child field, the mapped direct child under the point.
    auto translated = owned(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, window, int16_t(point.x()), int16_t(point.y())), nullptr));
    if (!translated)
        return std::nullopt;
    return translated->child != XCB_NONE ? translated->child : window;
}

QSize X11InstallerWindows::size(Window window)
{
    if (!isConnected())
        return QSize();
    xcb_connection_t *c = m_x->connection;
    auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry)
        return QSize();
    // The X geometry leaves out the border, which lies on both sides: width 100 with border 1
    // gives 102.
    const int border = 2 * geometry->border_width;
    return QSize(geometry->width + border, geometry->height + border);
}

void X11InstallerWindows::moveChild(Window child, const QPoint &position)
{
    if (!isConnected())
        return;
    xcb_connection_t *c = m_x->connection;
    const uint32_t values[] = {uint32_t(position.x()), uint32_t(position.y()), XCB_STACK_MODE_ABOVE};
    // The position is relative to the parent, and the size stays as it is because the mask omits
    // it. Moving before mapping keeps a hidden child from showing first at its old place.
    xcb_configure_window(c, child, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_map_window(c, child);
    m_x->sync();
}
