#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// The keyboard of a panel of answers laid over a window (the editor's and the manager's
// questions): when the panel shows, the keyboard moves onto its answer that changes nothing,
// with the focus mark drawn; Tab and Shift+Tab go round the panel's buttons only; Enter,
// Return or Space answer with the focused button; Escape answers with the one that changes
// nothing. When the panel goes, the keyboard goes back to the widget that had it.
class PanelKeys : public QObject
{
    Q_OBJECT
public:
    // `buttons` in keyboard order, all children of `panel`; `keep` is the index of the
    // answer that changes nothing.
    PanelKeys(QWidget *panel, const QList<QAbstractButton *> &buttons, int keep);

    QAbstractButton *keepButton() const { return m_buttons.value(m_keep); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void panelShown();
    void panelHidden();
    void moveFocus(QAbstractButton *from, int step);

    QWidget *m_panel;
    QList<QAbstractButton *> m_buttons;
    int m_keep;
    QPointer<QWidget> m_focusBefore;
};
