#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// One of the manager's panels: a light grey sheet with a sunken border, laid over the
// whole window, holding a question and the answers "是" and "否". Each question is asked
// before a file is replaced or deleted, so shown, the panel takes the keyboard onto "否",
// and Escape answers "否" (PanelKeys).
class OverlayPanel : public QFrame
{
    Q_OBJECT
public:
    explicit OverlayPanel(const QString &question, QWidget *parent = nullptr);

    QString question() const;
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }

Q_SIGNALS:
    void answered(bool yes);

private:
    QLabel *m_question;
    QPushButton *m_yes;
    QPushButton *m_no;
};
