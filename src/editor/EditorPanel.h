#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// One of the panels laid over the editor's work area (overwrite, error, delete): a grey
// sheet with a title, a message, one or two buttons and, for the error panel, a line that
// says why. Panels are not modal: the menus and the tool bar stay usable while one shows.
// Shown, a panel takes the keyboard onto the answer that changes nothing (PanelKeys).
class EditorPanel : public QWidget
{
    Q_OBJECT
public:
    // `keep` is the index of the button that changes nothing, Escape's answer.
    EditorPanel(const QString &title, const QString &message, const QStringList &buttons, int keep,
                QWidget *parent = nullptr);

    QString title() const;
    QString message() const;
    void setDetail(const QString &detail);
    QString detail() const;
    QPushButton *button(int index) const;

Q_SIGNALS:
    // The button at `index` (0 the first) was clicked.
    void answered(int index);

private:
    QLabel *m_title;
    QLabel *m_message;
    QLabel *m_detail;
    QList<QPushButton *> m_buttons;
};
