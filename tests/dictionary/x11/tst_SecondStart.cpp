#include "ShippedInstallation.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// The test's own client of the display: a window of another program, the desktop's tray, and
// what it sees of the dictionary program's windows.
class X11Desktop
{
public:
    X11Desktop()
    {
        m_connection = xcb_connect(nullptr, &m_screenNumber);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screenNumber; ++i)
            xcb_screen_next(&it);
        m_screen = it.data;
    }
    ~X11Desktop() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // Another program's window over the whole screen, with the keyboard.
    xcb_window_t coverWithOtherWindow()
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_screen->root, 0, 0, m_screen->width_in_pixels,
                          m_screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, 0,
                          nullptr);
        xcb_map_window(m_connection, window);
        sync();
        // Taken a moment after the last event the program saw (the pointer leaving its window
        // for this one), as when the user has gone on to another program.
        QTest::qWait(100);
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        sync();
        return window;
    }

    // Owns the notification area's selection, so programs see a tray.
    void actAsTray()
    {
        const xcb_window_t owner = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, owner, m_screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, m_screen->root_visual, 0, nullptr);
        xcb_set_selection_owner(m_connection, owner, atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(m_screenNumber)),
                                XCB_CURRENT_TIME);
        sync();
    }

    // The program's largest top-level window (its main window), by the process id on it.
    xcb_window_t mainWindowOf(qint64 pid)
    {
        xcb_window_t largest = XCB_WINDOW_NONE;
        int largestArea = 0;
        for (const xcb_window_t window : topLevelsBottomUp()) {
            xcb_get_property_reply_t *reply = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
                nullptr);
            const bool ours = reply && xcb_get_property_value_length(reply) == 4
                && *static_cast<const uint32_t *>(xcb_get_property_value(reply)) == uint32_t(pid);
            std::free(reply);
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
            const int area = geometry ? geometry->width * geometry->height : 0;
            std::free(geometry);
            if (ours && area > largestArea) {
                largest = window;
                largestArea = area;
            }
        }
        return largest;
    }

    bool isViewable(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t *reply =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    }

    bool hasKeyboard(xcb_window_t window)
    {
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
        std::free(reply);
        return focus == window;
    }

    bool isAbove(xcb_window_t upper, xcb_window_t lower)
    {
        const QList<xcb_window_t> order = topLevelsBottomUp();
        return order.indexOf(upper) > order.indexOf(lower);
    }

    // What the window manager's close button sends.
    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        sync();
    }

private:
    xcb_atom_t atom(const QByteArray &name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    QList<xcb_window_t> topLevelsBottomUp()
    {
        QList<xcb_window_t> windows;
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_screen->root), nullptr);
        if (tree) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            windows = QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree));
        }
        std::free(tree);
        return windows;
    }

    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection = nullptr;
    int m_screenNumber = 0;
    xcb_screen_t *m_screen = nullptr;
};

// The built dictionary program in an installation of its own.
class Installation
{
public:
    bool make()
    {
        const QString program = m_root.filePath("Yomira");
        return ShippedInstallation::copyTo(m_root.path())
            && QFile::copy(QStringLiteral(YOMIRA_INSTALL_DIR "/Yomira"), program)
            && QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Started on the test's display, with a runtime folder of the test's own; the ready mark
    // tells when the first screen is up.
    void start(QProcess &process)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.insert("YOMIRA_READY_MARK", "1");
        process.setProcessEnvironment(environment);
        process.start(m_root.filePath("Yomira"), {});
    }

private:
    QTemporaryDir m_root;
    QTemporaryDir m_runtime;
};

bool waitUntilReady(QProcess &program)
{
    QByteArray output;
    program.waitForStarted();
    for (int waited = 0; waited < 60000 && program.state() == QProcess::Running; waited += 50) {
        program.waitForReadyRead(50);
        output += program.readAllStandardError();
        if (output.contains("yomira-ready-at"))
            return true;
    }
    return false;
}

bool endedAtOnce(QProcess &second)
{
    return second.waitForFinished(60000) && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
}

void end(QProcess &program)
{
    program.kill();
    program.waitForFinished();
}

} // namespace

// A second start of the same installation brings the running program's main window to the
// front, with the keyboard, and ends.
class SecondStartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(X11Desktop().connected(), "no X display: run under xvfb-run"); }

    void windowComesToTheFront_data()
    {
        QTest::addColumn<bool>("inTray");
        QTest::newRow("behind another program's window") << false;
        QTest::newRow("closed into the tray") << true;
    }
    void windowComesToTheFront()
    {
        QFETCH(bool, inTray);
        X11Desktop desktop;
        if (inTray)
            desktop.actAsTray();
        Installation installation;
        QVERIFY(installation.make());
        QProcess first;
        installation.start(first);
        QVERIFY(waitUntilReady(first));
        const xcb_window_t main = desktop.mainWindowOf(first.processId());
        QVERIFY(main != XCB_WINDOW_NONE);
        if (inTray) {
            desktop.askToClose(main);
            QTRY_VERIFY_WITH_TIMEOUT(!desktop.isViewable(main), 20000);
        }
        const xcb_window_t other = desktop.coverWithOtherWindow();
        QVERIFY(desktop.hasKeyboard(other));

        QProcess second;
        installation.start(second);
        QVERIFY(endedAtOnce(second));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isViewable(main) && desktop.hasKeyboard(main), 20000);
        QVERIFY(desktop.isAbove(main, other));
        QCOMPARE(first.state(), QProcess::Running);
        end(first);
    }
};

YOMIRA_TEST(SecondStartTest)
#include "tst_SecondStart.moc"
