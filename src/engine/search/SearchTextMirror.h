#pragma once

#include "CompactOffsets.h"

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

    int rowCount() const { return int(m_partEnds.size()); }
    // One of the parts that the standard search looks in: `hanzi`, `jiaming` or `jieshi`
    // (the others are kept only joined).
    QByteArrayView part(int row, Part p) const
    {
        Q_ASSERT(p <= Jieshi);
        const qsizetype start = partStart(row, p);
        return QByteArrayView(m_bytes.data() + rowStart(row) + start, partStart(row, p + 1) - start);
    }
    // `hanzi` to `ziliao` joined with nothing between them.
    QByteArrayView joined(int row) const
    {
        const qsizetype start = rowStart(row);
        return QByteArrayView(m_bytes.data() + start, rowStart(row + 1) - start);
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
    qsizetype rowStart(int row) const { return qsizetype(m_rowStarts.at(size_t(row))); }
    // Where part `p` of `row` starts, counted from the row's start: `p` from Hanzi to Liju
    // (where `jieshi` ends), or PartCount for the row's length.
    qsizetype partStart(int row, int p) const
    {
        Q_ASSERT(p <= Liju || p == PartCount);
        if (p == Hanzi)
            return 0;
        if (p == PartCount)
            return rowStart(row + 1) - rowStart(row);
        const PartEnds &ends = m_partEnds[size_t(row)];
        if (p == Liju)
            return ends.jieshi;
        const quint16 end = p == Jiaming ? ends.hanzi : ends.jiaming;
        return end != LongHead ? end : longHeadEnd(row, p);
    }

    // Bytes held for the texts and the tables beside them.
    qint64 memoryUsage() const;

private:
    // Where `hanzi`, `jiaming` and `jieshi` end within their row. The first two end within
    // 64 KiB but in a few rows at most: LongHead in both sends the reader to m_longHeads.
    struct PartEnds {
        quint16 hanzi;
        quint16 jiaming;
        quint32 jieshi;
    };
    static constexpr quint16 LongHead = 0xFFFF;
    struct LongHeadEnds {
        int row;
        quint32 hanzi;
        quint32 jiaming;
    };
    qsizetype longHeadEnd(int row, int p) const;

    static std::map<const Recordset *, std::unique_ptr<SearchTextMirror>> &mirrors();
    bool isMirrorOf(const Recordset &records) const;
    void build(const Recordset &records);

    const Recordset *m_source = nullptr;
    std::vector<const char *> m_samples; // row addresses that tell a reloaded record set
    std::vector<char> m_bytes;
    CompactOffsets m_rowStarts; // rowCount() + 1: the last is the copy's size
    std::vector<PartEnds> m_partEnds;
    std::vector<LongHeadEnds> m_longHeads; // by row
    std::vector<quint32> m_readingKeys;
    std::vector<bool> m_hanri;
};
