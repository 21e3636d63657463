#include "QtTextPrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

QtTextPrinter::QtTextPrinter(QWidget *parent)
    : m_parent(parent)
{
}

TextPrinter::Outcome QtTextPrinter::printText(const QString &text)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return Outcome::Cancelled;
    return printOn(printer, text) ? Outcome::Printed : Outcome::Failed;
}

bool QtTextPrinter::printOn(QPrinter &printer, const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}
