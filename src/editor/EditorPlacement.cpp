#include "EditorPlacement.h"

#include "KeptInside.h"

namespace EditorPlacement {

namespace {

qint64 area(const QRect &rect)
{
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
        const QPoint placed = KeptInside(QRect(side, size), available).topLeft();
        const qint64 covered = area(QRect(placed, size) & first);
        if (leastCovered < 0 || covered < leastCovered) {
            best = placed;
            leastCovered = covered;
        }
    }
    return best;
}

} // namespace EditorPlacement
