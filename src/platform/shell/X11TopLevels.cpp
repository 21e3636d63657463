/*
 * Answers questions about the windows of an X11 display by asking the server over xcb, waiting for
 * a reply each time. windows() lists the candidates, and the other functions are asked about one
 * id. Nothing is cached, so a window may vanish between two calls. Each reply is held by owned()
 * and tested for null before it is read, and is freed on every way out.
 */
#include "X11TopLevels.h"

#include <cstring>

namespace X11TopLevels {

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The 1 asks for the atom only if it exists already: a name no program has used gives
    // XCB_ATOM_NONE, on which values() returns an empty list without asking the server.
    auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a property, at most `most` of them.
QList<uint32_t> values(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                       uint32_t most)
{
    QList<uint32_t> found;
    if (property == XCB_ATOM_NONE)
        return found;
    auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, most), nullptr));
    // A property that is not set comes back with format 0, so it ends here as an empty list.
    if (!reply || reply->format != 32)
        return found;
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: four extents arrive as 16, which makes 4 values.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        found.append(data[i]);
    return found;
}

} // namespace

QList<xcb_window_t> windows(xcb_connection_t *connection, xcb_window_t root)
{
    QList<xcb_window_t> found =
        values(connection, root, atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 4096);
    auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return found;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // A window manager that puts no frame around a client leaves it a child of the root, so
        // the same id can be in both lists.
        if (!found.contains(children[i]))
            found.append(children[i]);
    }
    return found;
}

QByteArray windowClass(xcb_connection_t *connection, xcb_window_t window)
{
    auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!reply || reply->format != 8)
        return QByteArray();
    // The length is given because the value holds a NUL in its middle. For "xterm\0XTerm\0"
    // instanceEnd is 5, rest is "XTerm\0" and the result "XTerm". A value without its last NUL
    // gives all of rest.
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    const qsizetype instanceEnd = value.indexOf('\0');
    if (instanceEnd < 0)
        return QByteArray();
    const QByteArray rest = value.mid(instanceEnd + 1);
    const qsizetype classEnd = rest.indexOf('\0');
    return classEnd < 0 ? rest : rest.left(classEnd);
}

bool isShownMainWindow(xcb_connection_t *connection, xcb_window_t window)
{
    auto attributes = owned(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped, so a window inside an
    // unmapped frame fails too.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->override_redirect)
        return false;
    return values(connection, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1).isEmpty();
}

QRect frame(xcb_connection_t *connection, xcb_window_t window, xcb_window_t root)
{
    auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    // The window's own corner is translated to the root, because the position in geometry is
    // relative to the parent, which may be a window manager's frame.
    auto onRoot = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!geometry || !onRoot)
        return QRect();
    QRect rect(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height);
    const QList<uint32_t> extents =
        values(connection, window, atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    // A window of 800x600 at (100, 200) with extents 2, 2, 30, 2 becomes 804x632 at (98, 170).
    // With no extents set the rectangle stays the bare window.
    if (extents.size() == 4) // left, right, top, bottom
        rect.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    return rect;
}

} // namespace X11TopLevels
