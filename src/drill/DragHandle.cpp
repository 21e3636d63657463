/*
 * Draws the handle and turns mouse positions into twips for m_drag, which gets the press position
 * and then, with each move, the bar's present position.
 */
#include "DragHandle.h"

#include "Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QPointF inTwips(QPointF pixels)
{
    return pixels * Twips::PerPixel;
}

} // namespace

DragHandle::DragHandle(const QImage &picture, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setCursor(Qt::SizeAllCursor);
    // Without a picture the handle still takes 10 by 26 pixels, so there is something to grab.
    setFixedSize(picture.isNull() ? QSize(10, 26) : picture.size());
}

void DragHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void DragHandle::mousePressEvent(QMouseEvent *event)
{
    m_drag.press(inTwips(event->position()));
}

void DragHandle::mouseMoveEvent(QMouseEvent *event)
{
    QWidget *bar = window();
    const QPoint twips(int(Twips::fromPixels(bar->x())), int(Twips::fromPixels(bar->y())));
    const QPoint moved = m_drag.move(Twips::buttonMask(event->buttons()), inTwips(event->position()), twips);
    // The same position back means the bar stays put.
    if (moved != twips)
        bar->move(Twips::toPixels(moved.x()), Twips::toPixels(moved.y()));
}
