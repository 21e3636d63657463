#pragma once

#include "InstallerWindows.h"

#include <memory>

// The installer's windows on an X11 display, through its own xcb connection. Top-level
// windows are those of X11TopLevels (the window manager's client list, the root window's
// children); "above" is the EWMH state _NET_WM_STATE_ABOVE and the top of the stacking order.
class X11InstallerWindows : public InstallerWindows
{
public:
    // Connects to `display` (empty: $DISPLAY).
    explicit X11InstallerWindows(const QByteArray &display = QByteArray());
    ~X11InstallerWindows() override;

    bool isConnected() const;

    std::optional<Window> findByClass(const QByteArray &windowClass) override;
    QSize screenSize() override;
    void placeAbove(Window window, const QRect &frame) override;
    std::optional<Window> windowAt(Window window, const QPoint &point) override;
    QSize size(Window window) override;
    void moveChild(Window child, const QPoint &position) override;

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
};
