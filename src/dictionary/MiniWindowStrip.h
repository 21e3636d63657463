#pragma once

#include <QPoint>
#include <QWidget>

// The mini window's title strip: 7 pixels high, light grey, with a grip in its middle.
// Dragging the strip or the grip with the left button moves the window (the grabbed point
// stays under the pointer); a double click on the grip asks to close the window.
class MiniWindowStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int StripHeight = 7;
    static constexpr int GripWidth = 37;

    explicit MiniWindowStrip(QWidget *window);

    // The grip's rectangle, centred in the strip.
    QRect gripRect() const;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_dragStart;
};
