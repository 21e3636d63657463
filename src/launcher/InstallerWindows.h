#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The desktop's windows as far as the launcher moves an installer's: finding its main window
// by its window class, and placing it and its inner page.
class InstallerWindows
{
public:
    using Window = quint32;

    virtual ~InstallerWindows() = default;

    // The first top-level window of that class, if any.
    virtual std::optional<Window> findByClass(const QByteArray &windowClass) = 0;
    virtual QSize screenSize() = 0;
    // Shows the window at `frame` (screen coordinates) and keeps it above other windows.
    virtual void placeAbove(Window window, const QRect &frame) = 0;
    // The window's child at `point` (the window's own coordinates); the window itself when the
    // point lies in it but in no child; nothing when the point lies outside it.
    virtual std::optional<Window> windowAt(Window window, const QPoint &point) = 0;
    // The window's size, its border included.
    virtual QSize size(Window window) = 0;
    // Shows a child window at `position` in its parent and above its siblings; its size stays.
    virtual void moveChild(Window child, const QPoint &position) = 0;
};
