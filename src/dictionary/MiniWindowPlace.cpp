/*
 * Picks the screen closest to an anchor point, works out which area of it may be used, and leaves
 * the actual shifting of the rectangle to KeptInside.
 */
#include "MiniWindowPlace.h"

#include "KeptInside.h"

#include <algorithm>
#include <limits>

namespace MiniWindowPlace {

namespace {

int distance(const QPoint &point, const QRect &rect)
{
    const int dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const int dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx + dy;
}

const Screen &screenOf(const QPoint &point, const QList<Screen> &screens)
{
    // The caller rules out an empty list; at equal distance the earlier screen wins.
    const Screen *nearest = &screens.front();
    int best = std::numeric_limits<int>::max();
    for (const Screen &screen : screens) {
        const int d = distance(point, screen.geometry);
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    return *nearest;
}

} // namespace

QRect wholeOnScreen(const QRect &wanted, const QPoint &anchor, const QList<Screen> &screens)
{
    if (screens.isEmpty())
        return wanted;
    const Screen &screen = screenOf(anchor, screens);
    QRect area = screen.available.isValid() ? screen.available : screen.geometry;
    // With rows 0 to 1039 free and the anchor on a panel at row 1060, the area grows down to row
    // 1060.
    if (screen.geometry.contains(anchor))
        area |= QRect(anchor, QSize(1, 1));
    return KeptInside(wanted, area);
}

} // namespace MiniWindowPlace
