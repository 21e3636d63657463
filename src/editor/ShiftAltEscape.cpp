#include "ShiftAltEscape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

ShiftAltEscape::ShiftAltEscape(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(DelayMs);
    connect(&m_timer, &QTimer::timeout, this, &ShiftAltEscape::sendEscape);
    // The window sees a key before the widget it is meant for, the web page's included.
    qApp->installEventFilter(this);
}

bool ShiftAltEscape::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *widget = static_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        // The press of a modifier key counts it as held, whether or not the system reports
        // the state before or after the key.
        if (key->key() == Qt::Key_Shift)
            held |= Qt::ShiftModifier;
        else if (key->key() == Qt::Key_Alt)
            held |= Qt::AltModifier;
        else if (key->key() == Qt::Key_Control)
            held |= Qt::ControlModifier;
        if (held == (Qt::ShiftModifier | Qt::AltModifier) && widget->window() == m_window && !m_timer.isActive())
            m_timer.start(); // a timer already running is left to run out, as keys repeat
    }
    return false;
}

void ShiftAltEscape::sendEscape()
{
    // Only a window of the editor itself: when another program is active there is none.
    QWidget *active = QApplication::activeWindow();
    if (!active)
        return;
    QWidget *target = active->focusWidget() ? active->focusWidget() : active;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
}
