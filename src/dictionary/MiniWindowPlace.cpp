#include "MiniWindowPlace.h"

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

// `start` moved as little as it takes to put [start, start + length) inside
// [low, low + room); at `low` when it does not fit.
int within(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

QRect wholeOnScreen(const QRect &wanted, const QPoint &anchor, const QList<Screen> &screens)
{
    if (screens.isEmpty())
        return wanted;
    const Screen &screen = screenOf(anchor, screens);
    QRect area = screen.available.isValid() ? screen.available : screen.geometry;
    if (screen.geometry.contains(anchor))
        area |= QRect(anchor, QSize(1, 1));
    QRect place = wanted;
    place.moveTo(within(wanted.x(), wanted.width(), area.x(), area.width()),
                 within(wanted.y(), wanted.height(), area.y(), area.height()));
    return place;
}

} // namespace MiniWindowPlace
