#pragma once

#include <QWidget>

class QToolButton;

// The panel that covers the work area while no dictionary file is open: New and Open, each
// a picture button with the words beside it.
class StartPanel : public QWidget
{
    Q_OBJECT
public:
    // Pictures are read from `pictureFolder` ("newdict.png", "opendict.png"); a missing one
    // leaves its button with the caption only.
    explicit StartPanel(const QString &pictureFolder, QWidget *parent = nullptr);

    QToolButton *newButton() const { return m_new; }
    QToolButton *openButton() const { return m_open; }

Q_SIGNALS:
    void newChosen();
    void openChosen();

private:
    QToolButton *m_new;
    QToolButton *m_open;
};
