#include "CjkMessageBox.h"

#include "CjkFont.h"

#include <QFont>

QMessageBox *NewCjkMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                              QMessageBox::StandardButtons buttons, QWidget *parent)
{
    auto *box = new QMessageBox(icon, title, text, buttons, parent);
    QFont font = box->font();
    CjkFont::putFirst(font);
    box->setFont(font);
    return box;
}
