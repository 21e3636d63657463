#pragma once

#include <QString>

// Printing plain text: shows the print dialog and prints `text` on the printer chosen
// there.
class TextPrinter
{
public:
    enum class Outcome { Printed, Cancelled, Failed };

    virtual ~TextPrinter() = default;
    virtual Outcome printText(const QString &text) = 0;
};
