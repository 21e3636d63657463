#pragma once

#include <QPointer>

class QWidget;

// The window that has the keyboard when a dialog opens, and the widget in it that has the
// focus, so that the keyboard goes back to them once the dialog has closed. A window manager
// would give the keyboard back to the window under a dialog; without one, X gives it to
// nobody, and keys typed next would be lost.
class KeyboardHolder
{
public:
    // The active window now, else `owner`'s window.
    explicit KeyboardHolder(QWidget *owner = nullptr);

    // Gives the keyboard back to the window (when it is still shown, not minimised) and the
    // focus to the widget that had it (when it can still take it).
    void giveBack() const;

    QWidget *window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};
