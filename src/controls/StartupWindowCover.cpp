#include "StartupWindowCover.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

StartupWindowCover::StartupWindowCover(QWidget *window)
    : QWidget(window)
{
    // Not opaque to the window's painting: the children beneath go on drawing (and their
    // paints are counted) while the cover is painted over them.
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
    show();
}

QColor StartupWindowCover::curtainColour()
{
    // The darker end of the start-up picture's gradient.
    return QColor(0x1e, 0x22, 0x26);
}

void StartupWindowCover::setPicture(const QPixmap &picture, const QRect &onScreen)
{
    m_picture = picture;
    m_pictureOnScreen = onScreen;
    update();
}

QRect StartupWindowCover::pictureArea() const
{
    const QRect there(mapFromGlobal(m_pictureOnScreen.topLeft()), m_picture.deviceIndependentSize().toSize());
    if (rect().contains(there))
        return there;
    QRect middle(QPoint(), there.size());
    middle.moveCenter(rect().center());
    return middle;
}

bool StartupWindowCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::Move)
            update(); // the picture keeps its place on the screen
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void StartupWindowCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), curtainColour());
    painter.drawPixmap(pictureArea().topLeft(), m_picture);
    const QWindow *shownIn = window()->windowHandle();
    if (!m_shown && shownIn && shownIn->isExposed()) {
        m_shown = true;
        // The window's picture goes to the screen once every widget has painted.
        QTimer::singleShot(0, this, &StartupWindowCover::shownOnScreen);
    }
}
