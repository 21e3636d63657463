#pragma once

#include "outside/AboutBox.h"

#include <QString>

class QWidget;

// The dictionary program's About box: a small modal message with its name and purpose.
class QtAboutBox : public AboutBox
{
public:
    explicit QtAboutBox(QWidget *parent = nullptr);

    void showAbout() override;

    static QString title();
    static QString text();

private:
    QWidget *m_parent;
};
