/*
 * Builds mouse events by hand and delivers them with sendEvent, so the widget has handled an event
 * by the time the call returns. As in Qt's own events, a press counts its button among those held,
 * a release no longer does, and a move names no button of its own.
 */
#include "MouseSend.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace MouseSend {

namespace {

void send(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void press(QWidget *widget, QPoint at, Qt::MouseButton button)
{
    send(widget, QEvent::MouseButtonPress, at, button, button);
}

void release(QWidget *widget, QPoint at, Qt::MouseButton button)
{
    send(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

void move(QWidget *widget, QPoint at, Qt::MouseButtons held)
{
    send(widget, QEvent::MouseMove, at, Qt::NoButton, held);
}

} // namespace MouseSend
