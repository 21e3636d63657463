#pragma once

#include "BarDrag.h"

#include <QImage>
#include <QWidget>

// The handle at the bar's left end: a small picture with the size-all pointer; dragging it
// with the left button moves the whole bar.
class DragHandle : public QWidget
{
    Q_OBJECT
public:
    DragHandle(const QImage &picture, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    BarDrag m_drag;
};
