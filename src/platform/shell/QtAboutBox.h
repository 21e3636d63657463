#pragma once

#include "outside/AboutBox.h"

#include <QString>

class QWidget;

// A program's About box as a small modal message: the call returns once it is closed. The
// title is plain text, the text may carry simple markup.
class QtAboutBox : public AboutBox
{
public:
    QtAboutBox(const QString &title, const QString &text, QWidget *parent = nullptr);

    void showAbout() override;

private:
    QString m_title;
    QString m_text;
    QWidget *m_parent;
};
