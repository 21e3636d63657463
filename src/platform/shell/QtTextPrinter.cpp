/*
 * Shows the print dialog, which puts the user's choices into the QPrinter, then lays the text out
 * in a QTextDocument and prints it there.
 */
#include "QtTextPrinter.h"

#include "KeyboardHolder.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

QtTextPrinter::QtTextPrinter(QWidget *parent)
    : m_parent(parent)
{
}

TextPrinter::Outcome QtTextPrinter::printText(const QString &text)
{
    const KeyboardHolder holder(m_parent);
    QPrinter printer;
    QPrintDialog dialog(&printer, m_parent);
    const int result = dialog.exec();
    holder.giveBack();
    if (result != QDialog::Accepted)
        return Outcome::Cancelled;
    return printOn(printer, text) ? Outcome::Printed : Outcome::Failed;
}

bool QtTextPrinter::printOn(QPrinter &printer, const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    document.print(&printer);
    // QTextDocument::print() returns nothing, so success is read from the printer's state
    // afterwards.
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}
