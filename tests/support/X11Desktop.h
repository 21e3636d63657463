#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

// A test's own client of the X display its programs run on (an Xvfb server of the test's
// own): another program's window, the desktop's tray, a user's keys, and what it sees of the
// programs' windows. Without a window manager the programs' windows are the root's children;
// with one, the window manager lists them.
class X11Desktop
{
public:
    X11Desktop()
    {
        m_connection = xcb_connect(nullptr, &m_screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screenNumber; ++i)
            xcb_screen_next(&it);
        m_screen = it.data;
    }
    ~X11Desktop() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // A window manager of the desktop conventions runs: the root names a check window that
    // names itself.
    bool windowManagerRuns()
    {
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        const xcb_window_t window = windowProperty(m_screen->root, check);
        return window != XCB_WINDOW_NONE && windowProperty(window, check) == window;
    }

    // Another program's window over the whole screen, with the keyboard. Without a window
    // manager it takes the keyboard itself, at a moment later than the last event the programs
    // saw (the pointer leaving their windows for this one), as when the user has gone on to
    // another program; with one, the window manager gives it the keyboard as to a user's click.
    xcb_window_t coverWithOtherWindow()
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        const uint32_t events = XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_screen->root, 0, 0, m_screen->width_in_pixels,
                          m_screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual,
                          XCB_CW_EVENT_MASK, &events);
        xcb_map_window(m_connection, window);
        xcb_flush(m_connection);
        if (windowManagerRuns()) {
            waitFor([&] { return isViewable(window); });
            askWindowManagerToActivate(window);
        } else {
            const xcb_timestamp_t entered = enteredAt(window);
            xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, window, serverTimeAfter(window, entered));
        }
        waitFor([&] { return hasKeyboard(window); });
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

    // The program's largest top-level window, by the process id on it; with a non-empty
    // `title`, its window of that title.
    xcb_window_t windowOf(qint64 pid, const QByteArray &title = QByteArray())
    {
        xcb_window_t largest = XCB_WINDOW_NONE;
        int largestArea = 0;
        for (const xcb_window_t window : topLevelsBottomUp()) {
            const QByteArray pidValue = property(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
            const bool ours = pidValue.size() == 4 && *reinterpret_cast<const uint32_t *>(pidValue.constData()) == uint32_t(pid);
            if (!ours || (!title.isEmpty() && property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING")) != title))
                continue;
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
            const int area = geometry ? geometry->width * geometry->height : 0;
            std::free(geometry);
            if (area > largestArea) {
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
        return order.contains(upper) && order.indexOf(upper) > order.indexOf(lower);
    }

    // What a window manager's close button sends.
    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t event = clientMessage(window, atom("WM_PROTOCOLS"));
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        sync();
    }

    // What a window manager's minimise button does: the window asked to become an icon.
    void askToMinimise(xcb_window_t window)
    {
        xcb_client_message_event_t event = clientMessage(window, atom("WM_CHANGE_STATE"));
        event.data.data32[0] = 3; // IconicState
        sendToRoot(event);
    }

    // The user presses the keys, one after another, and lets them go in the other order, on
    // the real keyboard (the X server's own input, so the window manager's bindings see them).
    void pressKeys(const QList<uint32_t> &keySymbols)
    {
        QList<xcb_keycode_t> codes;
        for (const uint32_t symbol : keySymbols)
            codes.append(keyCodeOf(symbol));
        for (const xcb_keycode_t code : codes)
            xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        for (auto it = codes.crbegin(); it != codes.crend(); ++it)
            xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, *it, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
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

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 4096), nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    xcb_window_t windowProperty(xcb_window_t window, xcb_atom_t name)
    {
        const QByteArray value = property(window, name, XCB_ATOM_WINDOW);
        return value.size() >= 4 ? *reinterpret_cast<const xcb_window_t *>(value.constData())
                                 : xcb_window_t(XCB_WINDOW_NONE);
    }

    // Bottom to top: the root's children, or the window manager's stacking list.
    QList<xcb_window_t> topLevelsBottomUp()
    {
        if (windowManagerRuns()) {
            const QByteArray list = property(m_screen->root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
            const auto *windows = reinterpret_cast<const xcb_window_t *>(list.constData());
            return QList<xcb_window_t>(windows, windows + list.size() / sizeof(xcb_window_t));
        }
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

    xcb_client_message_event_t clientMessage(xcb_window_t window, xcb_atom_t type)
    {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = type;
        return event;
    }

    void sendToRoot(const xcb_client_message_event_t &event)
    {
        xcb_send_event(m_connection, 0, m_screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        sync();
    }

    // As a pager asks for a window the user picked: the window manager activates it whatever
    // the time.
    void askWindowManagerToActivate(xcb_window_t window)
    {
        xcb_client_message_event_t event = clientMessage(window, atom("_NET_ACTIVE_WINDOW"));
        event.data.data32[0] = 2; // from a pager
        event.data.data32[1] = XCB_CURRENT_TIME;
        sendToRoot(event);
    }

    // The time the pointer entered the freshly mapped window (it covers the screen).
    xcb_timestamp_t enteredAt(xcb_window_t window)
    {
        return timeOfNext(XCB_ENTER_NOTIFY, window);
    }

    // A time of the server's clock later than `after`, read from the property changes it
    // reports on `window`.
    xcb_timestamp_t serverTimeAfter(xcb_window_t window, xcb_timestamp_t after)
    {
        xcb_timestamp_t now = XCB_CURRENT_TIME;
        const QDeadlineTimer deadline(30000);
        while ((now == XCB_CURRENT_TIME || now <= after) && !deadline.hasExpired()) {
            xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                                nullptr);
            xcb_flush(m_connection);
            now = timeOfNext(XCB_PROPERTY_NOTIFY, window);
        }
        return now;
    }

    // The time of the next event of `type` (an enter or a property change) on `window`.
    xcb_timestamp_t timeOfNext(uint8_t type, xcb_window_t window)
    {
        xcb_timestamp_t time = XCB_CURRENT_TIME;
        waitFor([&] {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const uint8_t eventType = event->response_type & 0x7f;
                if (eventType == XCB_ENTER_NOTIFY && type == eventType
                    && reinterpret_cast<xcb_enter_notify_event_t *>(event)->event == window)
                    time = reinterpret_cast<xcb_enter_notify_event_t *>(event)->time;
                if (eventType == XCB_PROPERTY_NOTIFY && type == eventType
                    && reinterpret_cast<xcb_property_notify_event_t *>(event)->window == window)
                    time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
                std::free(event);
                if (time != XCB_CURRENT_TIME)
                    return true;
            }
            return false;
        });
        return time;
    }

    xcb_keycode_t keyCodeOf(uint32_t keySymbol)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t code = 0;
        if (mapping) {
            const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
            for (int i = 0; i < count * mapping->keysyms_per_keycode && !code; ++i) {
                if (symbols[i] == keySymbol)
                    code = xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
            }
        }
        std::free(mapping);
        return code;
    }

    // Polls `done` until it holds, for at most half a minute.
    template<typename Condition>
    static void waitFor(Condition done)
    {
        const QDeadlineTimer deadline(30000);
        while (!done() && !deadline.hasExpired())
            QThread::msleep(5);
    }

    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection = nullptr;
    int m_screenNumber = 0;
    xcb_screen_t *m_screen = nullptr;
};

// openbox on the test's display for as long as the object lives, with its close key (Alt+F4)
// and nothing of the user's own configuration.
class Openbox
{
public:
    // Starts it and waits until it manages the display.
    bool start(X11Desktop &desktop)
    {
        QFile config(m_folder.filePath(QStringLiteral("rc.xml")));
        if (!config.open(QIODevice::WriteOnly)
            || config.write("<?xml version=\"1.0\"?>\n"
                            "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                            "  <keyboard><keybind key=\"A-F4\"><action name=\"Close\"/></keybind></keyboard>\n"
                            "</openbox_config>\n")
                < 0)
            return false;
        config.close();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("openbox"),
                        {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), config.fileName()});
        if (!m_process.waitForStarted())
            return false;
        const QDeadlineTimer deadline(30000);
        while (!desktop.windowManagerRuns() && m_process.state() == QProcess::Running && !deadline.hasExpired())
            QThread::msleep(10);
        return desktop.windowManagerRuns();
    }
    ~Openbox()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};
