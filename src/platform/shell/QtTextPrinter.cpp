#include "QtTextPrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

QtTextPrinter::QtTextPrinter(QWidget *parent)
    : m_parent(parent)
{
}

bool QtTextPrinter::printText(const QString &text)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return printOn(printer, text);
}

bool QtTextPrinter::printOn(QPrinter &printer, const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}
