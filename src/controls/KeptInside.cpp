#include "KeptInside.h"

#include <algorithm>

namespace {

// `start` moved as little as it takes to put [start, start + length) inside
// [low, low + room); at `low` when it does not fit.
int within(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

QRect KeptInside(const QRect &rect, const QRect &area)
{
    QRect kept = rect;
    kept.moveTo(within(rect.x(), rect.width(), area.x(), area.width()),
                within(rect.y(), rect.height(), area.y(), area.height()));
    return kept;
}
