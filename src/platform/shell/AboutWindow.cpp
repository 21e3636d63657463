#include "AboutWindow.h"

#include "CjkMessageBox.h"

AboutWindow::AboutWindow(const QString &title, const QString &text, QWidget *parent)
    : m_title(title), m_text(text), m_parent(parent)
{
}

AboutWindow::~AboutWindow()
{
    close();
}

void AboutWindow::showAbout()
{
    if (!m_box) {
        m_box = NewCjkMessageBox(QMessageBox::NoIcon, m_title, m_text, QMessageBox::Ok, m_parent);
        m_box->setAttribute(Qt::WA_DeleteOnClose);
        m_box->setWindowModality(Qt::NonModal);
    }
    m_box->show();
    m_box->raise();
}

QMessageBox *AboutWindow::box() const
{
    return m_box;
}

void AboutWindow::close()
{
    if (m_box)
        m_box->close();
}
