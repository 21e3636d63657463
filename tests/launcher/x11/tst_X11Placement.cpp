/*
 * Tests the window placing against a real X display. X11Client plays the installer: over its own
 * connection it creates windows, which X11InstallerWindows then has to find and move over another
 * one. Requests of two connections have no common order, so the client finishes its own with
 * sync() before the other side looks.
 */
#include "InstallerWatch.h"
#include "ManualClock.h"
#include "TestRegistry.h"
#include "X11InstallerWindows.h"

#include <QTest>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// A client of the display that owns one top-level window of a given class.
class X11Client
{
public:
    // A null name takes the display from the DISPLAY variable. The default screen comes back as a
    // number only, so the list of screens is walked that many steps to reach it.
    X11Client()
    {
        m_connection = xcb_connect(nullptr, &m_screenNumber);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screenNumber; ++i)
            xcb_screen_next(&it);
        m_screen = it.data;
    }
    ~X11Client() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // Without a parent the window goes below the root and is a top-level one. An empty class
    // leaves WM_CLASS unset, as for the installer's page.
    xcb_window_t createWindow(const QByteArray &windowClass, const QRect &frame, xcb_window_t parent = XCB_NONE)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, parent ? parent : m_screen->root,
                          int16_t(frame.x()), int16_t(frame.y()), uint16_t(frame.width()), uint16_t(frame.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, 0, nullptr);
        if (!windowClass.isEmpty()) {
            // WM_CLASS holds two strings, the instance and then the class, each closed by a zero
            // byte. The length 10 is given so that the zero after "installer" is kept; without it
            // the two names would run together.
            const QByteArray value = QByteArray("installer\0", 10) + windowClass + '\0';
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                                uint32_t(value.size()), value.constData());
        }
        xcb_map_window(m_connection, window);
        sync();
        return window;
    }

    // The position is relative to the parent window. The reply is null when the window is gone,
    // which gives an empty QRect; xcb hands the reply over to the caller, who frees it.
    QRect geometry(xcb_window_t window)
    {
        xcb_get_geometry_reply_t *reply =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const QRect frame = reply ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
        std::free(reply);
        return frame;
    }

    // The reply to this cheap query comes only after the server has handled the connection's
    // earlier requests, so waiting for it also means that they are done.
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

private:
    xcb_connection_t *m_connection = nullptr;
    int m_screenNumber = 0;
    xcb_screen_t *m_screen = nullptr;
};

} // namespace

class X11PlacementTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneTickPlacesTheInstallerAndItsPage()
    {
        X11Client installer;
        QVERIFY2(installer.connected(), "no X display: run under xvfb-run");
        // A window of another class, created first, so that simply taking the first top-level
        // window would not do.
        installer.createWindow("OtherClass", QRect(5, 5, 100, 100));
        const xcb_window_t main = installer.createWindow("InstItClass", QRect(0, 0, 640, 480));
        const xcb_window_t page = installer.createWindow(QByteArray(), QRect(10, 10, 600, 400), main);

        X11InstallerWindows windows;
        QVERIFY(windows.isConnected());
        // The expected frame depends on this screen size: x = (1024 - 800) / 2 = 112.
        QCOMPARE(windows.screenSize(), QSize(1024, 768));
        ManualClock clock;
        InstallerWatch watch(windows, clock.factory(), [&clock] { return clock.now(); });
        watch.start(QStringLiteral("QA"));
        clock.advance(InstallerWatch::TickMilliseconds);

        installer.sync();
        QCOMPARE(installer.geometry(main), QRect(112, 84, 800, 580));
        // Relative to the main window and centred in its 800 x 580: (800 - 600) / 2 = 100 and (580
        // - 400) / 2 = 90. The page keeps its size, and with both placed the watch ends.
        QCOMPARE(installer.geometry(page), QRect(100, 90, 600, 400));
        QVERIFY(!watch.isRunning());
    }

    void probeFindsTheWindowItselfOrNothing()
    {
        X11Client installer;
        QVERIFY(installer.connected());
        const xcb_window_t main = installer.createWindow("InstItClass", QRect(0, 0, 640, 480));
        X11InstallerWindows windows;
        // The window has no child here, so a point inside it finds the window itself. x = 700 lies
        // beyond its width of 640 and finds nothing.
        QCOMPARE(windows.windowAt(main, QPoint(300, 200)), std::optional<InstallerWindows::Window>(main));
        QCOMPARE(windows.windowAt(main, QPoint(700, 200)), std::optional<InstallerWindows::Window>());
    }
};

YOMIRA_TEST(X11PlacementTest)
#include "tst_X11Placement.moc"
