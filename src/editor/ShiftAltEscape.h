#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// Shift+Alt in the editor's window: every key press that reaches the window (or any widget
// in it) while exactly Shift and Alt are held, Ctrl not, starts a 100 ms one-shot timer whose
// tick sends one Esc keystroke to the editor's own active window. The key itself goes on
// as usual.
class ShiftAltEscape : public QObject
{
    Q_OBJECT
public:
    explicit ShiftAltEscape(QWidget *window);

    static constexpr int DelayMs = 100;
    bool isPending() const { return m_timer.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendEscape();

    QWidget *m_window;
    QTimer m_timer;
};
