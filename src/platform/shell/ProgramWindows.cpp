/*
 * Finds the program's other shown main windows by asking the X server rather than Qt, so that
 * windows of other processes are found too. The window class shared with the given window is what
 * ties them together.
 */
#include "ProgramWindows.h"

#include "X11TopLevels.h"

#include <QGuiApplication>
#include <QWidget>

QList<QRect> OtherWindowsOfProgram(QWidget &window)
{
    QList<QRect> frames;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection) // not on X11 (the offscreen platform may answer, without a connection)
        return frames;
    const auto own = xcb_window_t(window.winId());
    const QByteArray windowClass = X11TopLevels::windowClass(connection, own);
    const auto tree = X11TopLevels::owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, own), nullptr));
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    // Without a class nothing tells this program's windows from the rest, and without a root there
    // is nowhere to start the search.
    if (windowClass.isEmpty() || root == XCB_WINDOW_NONE)
        return frames;
    const qreal ratio = window.devicePixelRatioF();
    for (const xcb_window_t other : X11TopLevels::windows(connection, root)) {
        if (other == own || X11TopLevels::windowClass(connection, other) != windowClass
            || !X11TopLevels::isShownMainWindow(connection, other))
            continue;
        const QRect frame = X11TopLevels::frame(connection, other, root);
        // X counts in device pixels: at a ratio of 2, a frame at (200, 100) sized 800x600 becomes
        // (100, 50) sized 400x300.
        if (!frame.isEmpty())
            frames.append(QRect((frame.topLeft().toPointF() / ratio).toPoint(), (frame.size().toSizeF() / ratio).toSize()));
    }
    return frames;
}
