#include "KeyboardHolder.h"

#include "WindowToFront.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

KeyboardHolder::KeyboardHolder(QWidget *owner)
{
    QWidget *window = QApplication::activeWindow();
    if (!window && owner)
        window = owner->window();
    m_window = window;
    if (window)
        m_focus = window->focusWidget();
}

void KeyboardHolder::giveBack() const
{
    QWidget *window = m_window;
    if (!window || !window->isVisible() || window->isMinimized())
        return;
    if (m_focus && m_focus->window() == window && m_focus->isVisible() && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
    giveTo(*window);
}

void KeyboardHolder::giveTo(QWidget &window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        BringWindowToFront(window);
    } else {
        window.show();
        window.raise();
        window.activateWindow();
    }
}
