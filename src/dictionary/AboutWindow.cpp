/*
 * Keeps at most one About box, built on first use and brought forward again while it exists.
 */
#include "AboutWindow.h"

#include "QtAboutBox.h"

#include <QMessageBox>

AboutWindow::~AboutWindow()
{
    close();
}

void AboutWindow::showAbout()
{
    if (!m_box) {
        m_box = new QMessageBox(QMessageBox::NoIcon, QtAboutBox::title(), QtAboutBox::text(),
                                QMessageBox::Ok, m_parent);
        // Deletion clears the QPointer, so a later showAbout() builds a new box.
        m_box->setAttribute(Qt::WA_DeleteOnClose);
        m_box->setWindowModality(Qt::NonModal);
    }
    m_box->show();
    m_box->raise();
}

void AboutWindow::close()
{
    if (m_box)
        m_box->close();
}
