/*
 * Watches a panel and its buttons through one event filter. The panel's Show event remembers the
 * focused widget and focuses the keep button, and its Hide event gives the focus back. In between,
 * key presses on the buttons are turned into focus moves or clicks before the buttons see them.
 */
#include "PanelKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

PanelKeys::PanelKeys(QWidget *panel, const QList<QAbstractButton *> &buttons, int keep)
    : QObject(panel)
    , m_panel(panel)
    , m_buttons(buttons)
    , m_keep(keep)
{
    panel->installEventFilter(this);
    for (QAbstractButton *button : buttons) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
    }
}

bool PanelKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel) {
        if (event->type() == QEvent::Show)
            panelShown();
        else if (event->type() == QEvent::Hide)
            panelHidden();
        // The panel's own events are only observed, so they still reach it.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Shift is let through for Shift+Tab and the keypad flag for the keypad's Enter; with Ctrl,
    // Alt or Meta held the key is left alone.
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (!button || held != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
        moveFocus(button, key->modifiers() & Qt::ShiftModifier ? -1 : 1);
        return true;
    case Qt::Key_Backtab:
        moveFocus(button, -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button->click();
        return true;
    case Qt::Key_Escape:
        // Only the user's own Escape: one the program sends itself (as the editor does after
        // Shift+Alt, for the page's input) answers nothing.
        if (!event->spontaneous())
            return false;
        if (QAbstractButton *keep = keepButton())
            keep->click();
        // Escape is used up even when there is no keep button.
        return true;
    default:
        return false;
    }
}

void PanelKeys::panelShown()
{
    QWidget *focus = QApplication::focusWidget();
    // With the focus nowhere or in another window, the widget this window itself remembers is the
    // one to return to.
    if (!focus || focus->window() != m_panel->window())
        focus = m_panel->window()->focusWidget();
    // A focus already inside the panel is not recorded, as it would be hidden together with the
    // panel.
    if (focus != m_panel && !m_panel->isAncestorOf(focus))
        m_focusBefore = focus;
    // The mark is drawn as after a keyboard move, so the user sees where Enter goes.
    m_panel->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QAbstractButton *keep = keepButton())
        keep->setFocus(Qt::OtherFocusReason);
}

void PanelKeys::panelHidden()
{
    QWidget *focus = m_panel->window()->focusWidget();
    // If the user has moved the focus out of the panel meanwhile, it stays where it is.
    const bool panelHadFocus = focus && (focus == m_panel || m_panel->isAncestorOf(focus));
    QWidget *before = m_focusBefore;
    m_focusBefore.clear();
    if (panelHadFocus && before && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
}

void PanelKeys::moveFocus(QAbstractButton *from, int step)
{
    const int count = int(m_buttons.size());
    const int at = int(m_buttons.indexOf(from));
    for (int i = 1; i <= count; ++i) {
        // Adding count before the second remainder keeps the index from going negative: from
        // button 0 of 3, one step back gives (-1 + 3) % 3 = 2. Hidden and disabled buttons are
        // passed over.
        QAbstractButton *next = m_buttons.at(((at + step * i) % count + count) % count);
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
