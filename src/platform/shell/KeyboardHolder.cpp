/*
 * Remembers the active window and its focus widget at construction and restores both in
 * giveBack(). Both are held as QPointers, so one destroyed in the meantime reads as null and is
 * skipped.
 */
#include "KeyboardHolder.h"

#include "WindowToFront.h"

#include <QApplication>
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
    // The widget may have been hidden, disabled or moved to another window since.
    if (m_focus && m_focus->window() == window && m_focus->isVisible() && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
    // Shown and not minimised: this only raises it and gives it the keyboard.
    BringWindowToFront(*window);
}
