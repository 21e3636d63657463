/*
 * Answers equality lookups from a sorted table of (hash, record position) pairs instead of walking
 * the records. Both texts of a record are folded and hashed into the table, and a lookup folds and
 * hashes its own text the same way, finds the run of equal hashes and compares each candidate with
 * the record. The public lookups go through one path that makes or remakes the table when needed,
 * so callers need not build it first. The folding and the hash must stay the same on both sides,
 * or matches are missed.
 */
#include "QuickMatchIndex.h"

#include "dictfile/DictionaryColumns.h"
#include "TextComparison.h"

#include <QHashFunctions>
#include <algorithm>

namespace {

quint32 foldedHash(QByteArrayView utf8)
{
    if (TextComparison::isFoldedUtf8(utf8))
        return QuickMatchIndex::hashOf(utf8);
    return QuickMatchIndex::hashOf(TextComparison::foldedUtf8(utf8));
}

} // namespace

quint32 QuickMatchIndex::hashOf(QByteArrayView foldedUtf8)
{
    // The fixed seed keeps hashes comparable between the build and later lookups; the cast keeps
    // the low 32 bits.
    return quint32(qHash(foldedUtf8, 0));
}

void QuickMatchIndex::build(const Recordset &records)
{
    m_entries.clear();
    m_madeFor = records.RecordCount();
    const DictionaryColumns columns(records);
    const int hanzi = columns[EntryRecord::Hanzi];
    const int jiaming = columns[EntryRecord::Jiaming];
    // Without both columns the table stays empty, yet m_madeFor is already set, so later lookups
    // do not build again.
    if (hanzi < 0 || jiaming < 0)
        return;
    // Exactly the room needed (a record without a written form has one entry): a table
    // grown or trimmed afterwards leaves a freed block of its size behind in the heap.
    size_t count = 0;
    for (int pos = 0; pos < m_madeFor; ++pos) {
        const RecordView row = records.At(pos);
        count += size_t(!row.utf8(hanzi).isEmpty()) + size_t(!row.utf8(jiaming).isEmpty());
    }
    m_entries.reserve(count);
    for (int pos = 0; pos < m_madeFor; ++pos) {
        const RecordView row = records.At(pos);
        for (int column : {hanzi, jiaming}) {
            const QByteArrayView text = row.utf8(column);
            if (!text.isEmpty())
                m_entries.emplace_back(foldedHash(text), pos);
        }
    }
    std::sort(m_entries.begin(), m_entries.end());
}

std::vector<int> QuickMatchIndex::lookUp(const Recordset &records, const QString &text, bool firstOnly,
                                         bool *stale) const
{
    std::vector<int> found;
    const DictionaryColumns columns(records);
    const int hanzi = columns[EntryRecord::Hanzi];
    const int jiaming = columns[EntryRecord::Jiaming];
    if (hanzi < 0 || jiaming < 0)
        return found;
    const quint32 hash = hashOf(TextComparison::folded(text).toUtf8());
    // Entries of one hash are sorted by position, so the first match is the first in order.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), Entry(hash, -1));
    // The search began at position -1, below every real position, so this run includes the hash's
    // first entry.
    for (; it != m_entries.end() && it->first == hash; ++it) {
        const RecordView row = records.At(it->second);
        if (!row.isValid()) {
            *stale = true;
            return {};
        }
        // Texts that fold alike give two neighbouring entries with the same position, so checking
        // the last result is enough to avoid a duplicate.
        if (!found.empty() && found.back() == it->second)
            continue; // both texts of one record matched
        if (TextComparison::equal(row.utf8(hanzi), text) || TextComparison::equal(row.utf8(jiaming), text)) {
            found.push_back(it->second);
            if (firstOnly)
                break;
        }
    }
    return found;
}

std::vector<int> QuickMatchIndex::lookUpFresh(const Recordset &records, const QString &text, bool firstOnly)
{
    if (text.isEmpty())
        return {};
    if (m_madeFor != records.RecordCount())
        build(records);
    bool stale = false;
    std::vector<int> found = lookUp(records, text, firstOnly, &stale);
    if (!stale)
        return found;
    // One rebuild is enough: the new table holds only positions below the current record count.
    build(records);
    return lookUp(records, text, firstOnly, &stale);
}

int QuickMatchIndex::find(const Recordset &records, const QString &storeFormText)
{
    const std::vector<int> found = lookUpFresh(records, storeFormText, true);
    return found.empty() ? -1 : found.front();
}

std::vector<int> QuickMatchIndex::findAll(const Recordset &records, const QString &storeFormText)
{
    return lookUpFresh(records, storeFormText, false);
}
