#pragma once

#include <QRect>

// `rect` moved as little as it takes to lie inside `area` (a screen's free part, say); a rect
// larger than `area` lies at its top and left edges. Its size stays.
QRect KeptInside(const QRect &rect, const QRect &area);
