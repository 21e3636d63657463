#include "BarDrag.h"

#include <cmath>

namespace {

// The nearest whole twip, a half to the even neighbour.
int wholeTwips(double twips)
{
    return int(std::nearbyint(twips));
}

} // namespace

void BarDrag::press(QPointF at)
{
    m_pressed = QPoint(wholeTwips(at.x()), wholeTwips(at.y()));
}

QPoint BarDrag::move(int buttons, QPointF at, QPoint barTopLeft) const
{
    if (buttons != 1)
        return barTopLeft;
    const int left = wholeTwips(barTopLeft.x() + at.x() - m_pressed.x());
    const int top = wholeTwips(barTopLeft.y() + at.y() - m_pressed.y());
    return QPoint(left, top < SnapTop ? 0 : top);
}
