/*
 * Computes window positions from plain rectangles, without touching a window. A caller takes a
 * preferred place from centred or besideCentred and passes it through offOthers, which steps away
 * from windows already standing there. KeptInside is applied to the candidates before they are
 * compared, so overlap and occupancy are judged where the window would really stand.
 */
#include "EditorPlacement.h"

#include "KeptInside.h"

namespace EditorPlacement {

namespace {

qint64 area(const QRect &rect)
{
    // Multiplied in 64 bits so that large rectangles do not overflow int.
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

QPoint centred(const QSize &size, const QRect &available)
{
    QRect rect(QPoint(), size);
    rect.moveCenter(available.center());
    return rect.topLeft();
}

QPoint besideCentred(const QSize &size, const QRect &available)
{
    const QRect first(centred(size, available), size);
    const QPoint sides[] = {
        {first.right() + 1, first.top()},
        {first.left() - size.width(), first.top()},
        {first.left(), first.bottom() + 1},
        {first.left(), first.top() - size.height()},
    };
    QPoint best;
    qint64 leastCovered = -1;
    for (const QPoint &side : sides) {
        // Pulling a place inside can push it back over the centred window. In an area 1000 wide, a
        // window of 400 is centred at 300; the right place moves from 700 to 600 and covers 100
        // columns, as does the left one at 0. The strict comparison below then keeps the right.
        const QPoint placed = KeptInside(QRect(side, size), available).topLeft();
        const qint64 covered = area(QRect(placed, size) & first);
        if (leastCovered < 0 || covered < leastCovered) {
            best = placed;
            leastCovered = covered;
        }
    }
    return best;
}

QPoint offOthers(const QPoint &preferred, const QSize &size, const QRect &available, const QList<QRect> &others)
{
    const auto taken = [&others](const QPoint &place) {
        for (const QRect &other : others) {
            // A window exactly one Step away counts as free, so the next place after a taken one
            // is not refused because of it.
            if (qAbs(other.left() - place.x()) < Step && qAbs(other.top() - place.y()) < Step)
                return true;
        }
        return false;
    };
    for (const QPoint &start : {preferred, available.topLeft()}) {
        for (QPoint place = start;; place += QPoint(Step, Step)) {
            const QPoint inside = KeptInside(QRect(place, size), available).topLeft();
            if (!taken(inside))
                return inside;
            if (inside != place)
                break; // the steps have left the free area
        }
    }
    return preferred;
}

} // namespace EditorPlacement
