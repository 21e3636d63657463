#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where the mini window lies whole on one screen.
namespace MiniWindowPlace {

struct Screen {
    QRect geometry;
    QRect available; // what the desktop's panels leave free
};

// `wanted` moved as little as it takes to lie whole on the screen that holds `anchor` (the
// nearest screen when none does): on the part its panels leave free, grown to reach `anchor`
// when that lies on a panel, so a window put at the pointer still holds it. A window larger
// than that part lies at its top and left edges. Without screens, `wanted` as it is.
QRect wholeOnScreen(const QRect &wanted, const QPoint &anchor, const QList<Screen> &screens);

} // namespace MiniWindowPlace
