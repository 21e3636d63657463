#include "QtAboutBox.h"

#include "CjkMessageBox.h"
#include "KeyboardHolder.h"

#include <QPointer>

QtAboutBox::QtAboutBox(const QString &title, const QString &text, QWidget *parent)
    : m_title(title), m_text(text), m_parent(parent)
{
}

void QtAboutBox::showAbout()
{
    const KeyboardHolder holder(m_parent);
    // The parent may go while the box waits; the box goes with it then.
    QPointer<QMessageBox> box = NewCjkMessageBox(QMessageBox::NoIcon, m_title, m_text, QMessageBox::Ok, m_parent);
    box->exec();
    delete box;
    holder.giveBack();
}
