#pragma once

#include <QByteArrayView>
#include <map>
#include <memory>
#include <vector>

class Recordset;

// The searchable texts of a dictionary record set, copied once into one buffer in the record
// set's order: `hanzi`, `jiaming`, `jieshi`, `liju`, `lijujieshi` and `ziliao` of each row,
// back to back. A walk over the record set's rows jumps through memory; a walk over this
// copy reads straight ahead, several times faster. The joined texts of a row are exactly
// what the full-text search looks in.
class SearchTextMirror
{
public:
    enum Part { Hanzi, Jiaming, Jieshi, Liju, Lijujieshi, Ziliao, PartCount };

    // The mirror of `records`, made or remade when the record set is not the one it was made
    // from (other rows, another count). The dictionary program changes its record set only
    // at start-up, so this is made once per run.
    static const SearchTextMirror &of(const Recordset &records);
    // Drops the mirror of `records`: code that writes to or reopens a searched record set
    // calls this, and the next search makes a new one.
    static void forget(const Recordset &records);

    int rowCount() const { return int(m_rows.size()); }
    QByteArrayView part(int row, Part p) const
    {
        const Row &r = m_rows[size_t(row)];
        return QByteArrayView(m_bytes.data() + r.offset + r.start[p], r.start[p + 1] - r.start[p]);
    }
    // `hanzi` to `ziliao` joined with nothing between them.
    QByteArrayView joined(int row) const
    {
        const Row &r = m_rows[size_t(row)];
        return QByteArrayView(m_bytes.data() + r.offset, r.start[PartCount]);
    }

    // Whether the row is a Chinese-to-Japanese entry (`hanri`), kept with the texts so a walk
    // that lists rows need not visit the records.
    bool hanri(int row) const { return m_hanri[size_t(row)]; }

    // A fingerprint of a reading under the database's comparison: equal readings have equal
    // keys. The entry page compares these before it compares texts.
    static quint32 readingKey(QByteArrayView utf8);
    quint32 readingKeyAt(int row) const { return m_readingKeys[size_t(row)]; }

    // The whole copy, and where each row starts in it (rowStart(rowCount()) is its size).
    QByteArrayView all() const { return QByteArrayView(m_bytes.data(), qsizetype(m_bytes.size())); }
    qsizetype rowStart(int row) const
    {
        return row < rowCount() ? qsizetype(m_rows[size_t(row)].offset) : qsizetype(m_bytes.size());
    }
    // Where part `p` of `row` starts, counted from the row's start; partStart(row, PartCount)
    // is the row's length.
    qsizetype partStart(int row, int p) const { return m_rows[size_t(row)].start[p]; }

    // Bytes held for the texts and the tables beside them.
    qint64 memoryUsage() const;

private:
    struct Row {
        size_t offset;
        quint32 start[PartCount + 1]; // offsets of the parts within the row, and its end
    };

    static std::map<const Recordset *, std::unique_ptr<SearchTextMirror>> &mirrors();
    bool isMirrorOf(const Recordset &records) const;
    void build(const Recordset &records);

    const Recordset *m_source = nullptr;
    std::vector<const char *> m_samples; // row addresses that tell a reloaded record set
    std::vector<char> m_bytes;
    std::vector<Row> m_rows;
    std::vector<quint32> m_readingKeys;
    std::vector<bool> m_hanri;
};
