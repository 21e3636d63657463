#pragma once

#include "outside/MessageBoxes.h"

class QWidget;

// The message boxes on QMessageBox, modal over the owner window given (or over nothing).
// The text is shown as plain text, whatever it holds. The keyboard starts on OK, or on "no"
// of a yes/no question; Escape gives the answer that declines. Once the box has closed, the
// keyboard goes back to the window that had it.
class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(QWidget *owner = nullptr);

    Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) override;

private:
    QWidget *m_owner;
};
