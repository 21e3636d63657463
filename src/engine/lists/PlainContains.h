#pragma once

#include "search/FoldedNeedle.h"

#include <QString>

class RecordView;

// A criterion on a stored text field: `text` occurs in it as plain text, under the database's
// comparison (letter case ignored). Pattern characters in `text` stand for themselves.
class PlainContains
{
public:
    explicit PlainContains(const QString &text);
    bool in(const RecordView &row, int column) const;

private:
    FoldedNeedle m_needle;
    QString m_folded;
};
