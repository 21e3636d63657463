#pragma once

#include <QString>

// Printing plain text: shows the print dialog and prints `text` on the printer chosen
// there. False when the user cancelled or printing failed.
class TextPrinter
{
public:
    virtual ~TextPrinter() = default;
    virtual bool printText(const QString &text) = 0;
};
