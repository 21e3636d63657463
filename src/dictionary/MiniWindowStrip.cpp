/*
 * Paints a slim bar across the window and turns mouse actions on it into window moves or a close
 * request. A press stores the grabbed point, and each later move with the left button held shifts
 * the window by the pointer's distance from it.
 */
#include "MiniWindowStrip.h"

#include <QMouseEvent>
#include <QPainter>

MiniWindowStrip::MiniWindowStrip(QWidget *window)
    : QWidget(window)
    , m_window(window)
{
    setFixedHeight(StripHeight);
    setCursor(Qt::SizeAllCursor);
}

QRect MiniWindowStrip::gripRect() const
{
    // At width 312 the grip covers columns 138 to 174.
    return QRect(width() / 2 - GripWidth / 2, 0, GripWidth, StripHeight);
}

void MiniWindowStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient strip(0, 0, 0, StripHeight);
    strip.setColorAt(0, QColor(250, 250, 250));
    strip.setColorAt(1, QColor(226, 226, 226));
    painter.fillRect(rect(), QColor(242, 242, 242));
    painter.fillRect(rect(), strip);
    // The grip: a row of small dots.
    const QRect grip = gripRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(130, 136, 142));
    for (int x = grip.left() + 2; x + 2 <= grip.right(); x += 4)
        painter.drawRect(x, 2, 2, 2);
}

void MiniWindowStrip::mousePressEvent(QMouseEvent *event)
{
    m_dragStart = event->position().toPoint();
}

void MiniWindowStrip::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Positions are relative to the strip, which travels with the window, so the stored start
    // stays valid and is not updated during the drag.
    const QPoint delta = event->position().toPoint() - m_dragStart;
    // The top first, then the left, as the window has always moved.
    m_window->move(m_window->x(), m_window->y() + delta.y());
    m_window->move(m_window->x() + delta.x(), m_window->y());
}

void MiniWindowStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (gripRect().contains(event->position().toPoint()))
        Q_EMIT closeRequested();
}
