#include "AboutWindow.h"

#include "CjkMessageBox.h"
#include "KeyboardHolder.h"
#include "WindowToFront.h"

#include <QApplication>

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
        const KeyboardHolder holder(m_parent);
        m_box = NewCjkMessageBox(QMessageBox::NoIcon, m_title, m_text, QMessageBox::Ok, m_parent);
        m_box->setAttribute(Qt::WA_DeleteOnClose);
        m_box->setWindowModality(Qt::NonModal);
        // Closed by the user, who had it active then: the keyboard goes back.
        QObject::connect(m_box, &QDialog::finished, m_box, [holder] {
            if (!QApplication::activeWindow())
                holder.giveBack();
        });
    }
    // Raised and given the keyboard, also where no window manager would give it.
    BringWindowToFront(*m_box);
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
