#include "PlainContains.h"

#include "RecordView.h"
#include "TextComparison.h"

PlainContains::PlainContains(const QString &text)
    : m_needle(text)
    , m_folded(TextComparison::folded(text))
{
}

bool PlainContains::in(const RecordView &row, int column) const
{
    const QByteArrayView stored = row.utf8(column);
    if (m_needle.findFast(stored) >= 0)
        return true;
    // A character that folds onto one of the text's without being it needs the slow way.
    return m_needle.needsDecoding(stored)
        && TextComparison::folded(QString::fromUtf8(stored)).contains(m_folded);
}
