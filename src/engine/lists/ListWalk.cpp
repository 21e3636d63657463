/*
 * Walks the record set by position and hands matching rows to a callback, skipping a match that
 * repeats the row listed last. Events run after each listed row and at fixed intervals of
 * positions. After them the walk checks first whether it is superseded, then whether the set has
 * closed or its record count has changed.
 */
#include "ListWalk.h"

#include "dictfile/DictionaryColumns.h"
#include "search/FoldedNeedle.h"
#include "Recordset.h"
#include "pages/WindowEvents.h"


namespace {

// Rows looked at between two chances for window events while nothing is found.
constexpr int RowsBetweenPumps = 4096;

} // namespace

ListWalk::ListWalk(Recordset &records, PairRule rule)
    : m_records(records)
    , m_rule(rule)
{
}

void ListWalk::pump()
{
    if (m_pump)
        m_pump();
    else
        WindowEvents::pumpThrottled();
}

ListWalk::End ListWalk::run(const Criterion &criterion, const RowAction &onRow)
{
    if (!m_records.IsOpen())
        return End::Failed;
    const DictionaryColumns columns(m_records);
    if (!columns.complete())
        return End::Failed;
    const int jiaming = columns[EntryRecord::Jiaming];
    const int hanzi = columns[EntryRecord::Hanzi];
    const int hanri = columns[EntryRecord::Hanri];

    const int count = m_records.RecordCount();
    const auto movedUnderUs = [&] { return !m_records.IsOpen() || m_records.RecordCount() != count; };
    FoldedNeedle lastHanzi(u""); // the pair just listed; both start empty
    FoldedNeedle lastJiaming(u"");

    // The first record is a candidate like every other.
    for (int pos = 0; pos < count; ++pos) {
        // True at positions 4095, 8191 and so on, ahead of the criterion, so a walk without
        // matches still pumps.
        if (pos % RowsBetweenPumps == RowsBetweenPumps - 1) {
            pump();
            if (superseded())
                return End::Superseded;
            if (movedUnderUs())
                return End::Failed;
        }
        const RecordView record = m_records.At(pos);
        if (!record.isValid() || !criterion(record, columns))
            continue;
        // Compared with the row listed last, not the previous record, so records failing the
        // criterion in between do not reset it.
        if (lastHanzi.equals(record.utf8(hanzi))
            && (m_rule == PairRule::WrittenOnly || lastJiaming.equals(record.utf8(jiaming))))
            continue;
        // A stop is noticed only at the next row to be listed, not during the pumps.
        if (m_stop && m_stop())
            return End::Stopped;
        const Row row{record.text(jiaming), record.text(hanzi), record.boolean(hanri)};
        lastJiaming = FoldedNeedle(row.jiaming);
        lastHanzi = FoldedNeedle(row.hanzi);
        onRow(row);
        pump();
        if (superseded())
            return End::Superseded;
        if (movedUnderUs())
            return End::Failed;
    }
    return End::Finished;
}
