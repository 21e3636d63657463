#pragma once

#include <QPoint>
#include <QPointF>

// Dragging the bar by its handle, in twips (15 to the pixel): the bar follows the pointer
// while the left button alone is held, and a top above 200 twips from the screen's top edge
// snaps to it. No other edge is held.
class BarDrag
{
public:
    // The button went down at `at`, in the handle's own twips.
    void press(QPointF at);
    // The pointer moved to `at` with `buttons` held (1 left, 2 right, 4 middle). The bar's
    // new top-left corner for a bar at `barTopLeft`, or the same corner when it stays.
    QPoint move(int buttons, QPointF at, QPoint barTopLeft) const;

    static constexpr int SnapTop = 200;

private:
    QPoint m_pressed;
};
