#pragma once

#include "outside/AboutBox.h"

#include <QPointer>

class QMessageBox;
class QWidget;

// The About box, shown without blocking the program; the exit commands close it.
class AboutWindow : public AboutBox
{
public:
    explicit AboutWindow(QWidget *parent) : m_parent(parent) {}
    ~AboutWindow() override;

    void showAbout() override;
    void close();

private:
    QWidget *m_parent;
    QPointer<QMessageBox> m_box;
};
