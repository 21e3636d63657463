#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

class Recordset;

// Finds, in a dictionary record set, the records whose written form (`hanzi`) or reading
// (`jiaming`) equals a text under the database's comparison, without walking the record
// set: a sorted table of hashes of both folded texts, each candidate checked against the
// record itself, so a hash shared by two texts never gives a wrong record. The quick match
// takes the first of them, the full search lists them all as its exact matches. Made on the
// first lookup and made again when the record set's count changes or a candidate points past
// its end; the dictionary program changes its record set only at start-up, and code that
// reloads one calls invalidate().
class QuickMatchIndex
{
public:
    // The position (0-based) of the first record that matches `storeFormText`, or -1.
    // An empty text matches nothing.
    int find(const Recordset &records, const QString &storeFormText);
    // The positions of every record that matches `storeFormText`, in record-set order.
    std::vector<int> findAll(const Recordset &records, const QString &storeFormText);

    // Drops the table; the next lookup makes it anew.
    void invalidate() { m_entries.clear(); m_madeFor = -1; }

    // Makes the table now (start-up may do this, so the first keystroke does not wait).
    void build(const Recordset &records);

    // The table's hash of a folded text (32 bits: texts may share one).
    static quint32 hashOf(QByteArrayView foldedUtf8);

    // Bytes held for the table.
    qint64 memoryUsage() const { return qint64(m_entries.capacity() * sizeof(Entry)); }

private:
    // Every match (or the first only), in record-set order; `stale` when the table no longer
    // fits the record set.
    std::vector<int> lookUp(const Recordset &records, const QString &text, bool firstOnly, bool *stale) const;
    std::vector<int> lookUpFresh(const Recordset &records, const QString &text, bool firstOnly);

    // (32-bit hash of a folded text, record position), sorted. Two entries a record: the
    // narrow hash halves the table; a text that shares a hash with another costs only one
    // more check against the record.
    using Entry = std::pair<quint32, qint32>;
    std::vector<Entry> m_entries;
    int m_madeFor = -1; // the record count the table was made for
};
