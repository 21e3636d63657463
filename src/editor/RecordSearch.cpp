/*
 * Joins six columns of each record into one UTF-8 buffer and tests it against the pattern,
 * stopping at the first match.
 */
#include "RecordSearch.h"

#include "dictfile/DictionaryFile.h"
#include "search/TextCriterion.h"

#include <QByteArray>
#include <algorithm>

int SearchForward(const DictionaryFile &file, int start, const QString &text)
{
    const TextCriterion criterion = TextCriterion::contains(text);
    if (!criterion.isValid())
        return -1;
    const int columns[] = {
        file.column(EntryRecord::Jiaming),    file.column(EntryRecord::Hanzi), file.column(EntryRecord::Jieshi),
        file.column(EntryRecord::Liju),       file.column(EntryRecord::Lijujieshi),
        file.column(EntryRecord::Ziliao),
    };
    const Recordset &records = file.records();
    QByteArray joined;
    joined.reserve(4096);
    // A start of 4 begins at 5, a negative start at 0, and a start on the last record ends the
    // loop at once.
    for (int position = std::max(start + 1, 0); position < records.RecordCount(); ++position) {
        const RecordView row = records.At(position);
        // Keeps the reserved memory for the next record.
        joined.resize(0);
        for (const int column : columns)
            joined.append(row.utf8(column));
        if (criterion.matches(joined))
            return position;
    }
    return -1;
}
