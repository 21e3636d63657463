#pragma once

#include "outside/AboutBox.h"

#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

// A program's About box, shown without blocking the program; the exit commands close it.
// The title is plain text, the text may carry simple markup. Closed, it gives the keyboard
// back to the window that had it.
class AboutWindow : public AboutBox
{
public:
    AboutWindow(const QString &title, const QString &text, QWidget *parent);
    ~AboutWindow() override;

    void showAbout() override;
    void close();

    // The box while it is shown, else nullptr.
    QMessageBox *box() const;

private:
    QString m_title;
    QString m_text;
    QWidget *m_parent;
    QPointer<QMessageBox> m_box;
};
