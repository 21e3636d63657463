#pragma once

#include "outside/TextPrinter.h"

class QPrinter;
class QWidget;

// Plain-text printing: the print dialog, then the text laid out in pages on the chosen
// printer (a file printer too).
class QtTextPrinter : public TextPrinter
{
public:
    explicit QtTextPrinter(QWidget *parent = nullptr);

    Outcome printText(const QString &text) override;

    // Prints `text` on `printer` as it is set up, without a dialog; false when the printer
    // reports an error.
    static bool printOn(QPrinter &printer, const QString &text);

private:
    QWidget *m_parent;
};
