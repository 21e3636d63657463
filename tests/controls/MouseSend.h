#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

// Mouse events sent straight to one widget, at a position in its own pixels, as a held
// button would deliver them (the widget keeps the mouse while the button is down).
namespace MouseSend {

void press(QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void move(QWidget *widget, QPoint at, Qt::MouseButtons held);

} // namespace MouseSend
