/*
 * Picks the X11 implementation when Qt runs on xcb and the display connection succeeds, and
 * otherwise one that finds no windows, so callers need no platform checks.
 */
#include "DesktopInstallerWindows.h"

#include "X11InstallerWindows.h"

#include <QGuiApplication>

namespace {

class NoInstallerWindows : public InstallerWindows
{
public:
    std::optional<Window> findByClass(const QByteArray &) override { return std::nullopt; }
    QSize screenSize() override { return QSize(); }
    void placeAbove(Window, const QRect &) override {}
    std::optional<Window> windowAt(Window, const QPoint &) override { return std::nullopt; }
    QSize size(Window) override { return QSize(); }
    void moveChild(Window, const QPoint &) override {}
};

} // namespace

std::unique_ptr<InstallerWindows> DesktopInstallerWindows()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto x11 = std::make_unique<X11InstallerWindows>();
        // A failed connection drops this object and falls through, so the caller still gets a
        // non-null result.
        if (x11->isConnected())
            return x11;
    }
    return std::make_unique<NoInstallerWindows>();
}
