/*
 * Keeps a contiguous copy of the searched texts of each record set, with tables that say where
 * rows and their first parts begin. A request looks up the mirror by the record set's address,
 * checks it against sampled rows and rebuilds it in place if they differ. The build lays the texts
 * down row by row and fills the offset, reading-key and direction tables in the same pass. Views
 * into the buffer therefore last only until the mirror is rebuilt or forgotten.
 */
#include "SearchTextMirror.h"

#include "dictfile/EntryRecord.h"
#include "Recordset.h"
#include "TextComparison.h"

#include <QHashFunctions>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int SampleCount = 64;

const EntryRecord::Field MirroredFields[SearchTextMirror::PartCount] = {
    EntryRecord::Hanzi, EntryRecord::Jiaming, EntryRecord::Jieshi,
    EntryRecord::Liju,  EntryRecord::Lijujieshi, EntryRecord::Ziliao,
};

// Spreads the samples evenly from the first row to the last: with 1000 rows, i = 1 gives row 15
// and i = 63 gives row 999. Small sets repeat rows, and an empty set gives no samples. The product
// is taken in 64 bits because it could overflow an int.
std::vector<const char *> samplesOf(const Recordset &records)
{
    std::vector<const char *> samples;
    const int count = records.RecordCount();
    for (int i = 0; i < SampleCount && count > 0; ++i) {
        const int pos = int(qint64(count - 1) * i / (SampleCount - 1));
        // Where the row's first text lies: a reloaded or rewritten row moves.
        samples.push_back(records.At(pos).utf8(0).data());
    }
    return samples;
}

} // namespace

std::map<const Recordset *, std::unique_ptr<SearchTextMirror>> &SearchTextMirror::mirrors()
{
    // One mirror per record set; a program has one or two.
    static std::map<const Recordset *, std::unique_ptr<SearchTextMirror>> all;
    return all;
}

void SearchTextMirror::forget(const Recordset &records)
{
    mirrors().erase(&records);
}

const SearchTextMirror &SearchTextMirror::of(const Recordset &records)
{
    auto &mirror = mirrors()[&records];
    if (!mirror)
        mirror = std::make_unique<SearchTextMirror>();
    if (!mirror->isMirrorOf(records))
        mirror->build(records);
    return *mirror;
}

// The cheap checks come first, and the equal row count makes the part() calls below stay in range.
// Only sampled rows are compared, and only in two fields, so a change elsewhere can pass
// unnoticed; that is why code that writes to a record set must call forget().
bool SearchTextMirror::isMirrorOf(const Recordset &records) const
{
    if (m_source != &records || rowCount() != records.RecordCount() || m_samples != samplesOf(records))
        return false;
    // A record set opened anew may reuse the memory of the old one: compare the texts too.
    const int columns[] = {records.FieldIndex(EntryRecord::fieldName(EntryRecord::Hanzi)),
                           records.FieldIndex(EntryRecord::fieldName(EntryRecord::Jiaming))};
    const int count = rowCount();
    for (int i = 0; i < SampleCount && count > 0; ++i) {
        const int pos = int(qint64(count - 1) * i / (SampleCount - 1));
        const RecordView view = records.At(pos);
        if ((columns[0] >= 0 && view.utf8(columns[0]) != part(pos, Hanzi))
            || (columns[1] >= 0 && view.utf8(columns[1]) != part(pos, Jiaming)))
            return false;
    }
    return true;
}

namespace {

// Whether folding leaves the text as it is, answered quickly for kana and kanji (U+3000 to
// U+9FFF, three bytes led by E3 to E9, have no letter case).
bool foldsToItself(QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z')
                return false;
            ++i;
        } else if (b >= 0xE3 && b <= 0xE9 && i + 2 < n && (p[i + 1] & 0xC0) == 0x80
                   && (p[i + 2] & 0xC0) == 0x80) {
            i += 3;
        } else {
            // The first character outside the quick ranges hands the rest to the full check.
            // Broken UTF-8 answers false here, which sends readingKey() on to its own validity
            // test.
            const QByteArrayView rest = utf8.sliced(i);
            return rest.isValidUtf8() && TextComparison::isFoldedUtf8(rest);
        }
    }
    return true;
}

} // namespace

// Every path hashes the folded bytes, so readings that differ only in folding share a key.
// Decoding broken bytes and encoding them again gives valid UTF-8, so the recursion goes one level
// deep at most. Different readings may share a key too, so an equal key still needs a text
// comparison.
quint32 SearchTextMirror::readingKey(QByteArrayView utf8)
{
    if (foldsToItself(utf8))
        return quint32(qHash(utf8));
    // Broken UTF-8 is keyed as the pages show it, so the entry's own link finds it.
    if (!utf8.isValidUtf8())
        return readingKey(QString::fromUtf8(utf8).toUtf8());
    return quint32(qHash(TextComparison::foldedUtf8(utf8)));
}

void SearchTextMirror::build(const Recordset &records)
{
    m_source = &records;
    m_samples = samplesOf(records);
    int columns[PartCount];
    for (int p = 0; p < PartCount; ++p)
        columns[p] = records.FieldIndex(EntryRecord::fieldName(MirroredFields[p]));
    const int count = records.RecordCount();
    m_partEnds.assign(size_t(count), PartEnds{});
    m_readingKeys.assign(size_t(count), 0);
    m_hanri.assign(size_t(count), false);
    const int hanriColumn = records.FieldIndex(EntryRecord::fieldName(EntryRecord::Hanri));
    m_bytes.clear();
    m_rowStarts.clear();
    m_longHeads.clear();
    // A first pass adds up the sizes, so the buffer is allocated once and does not grow while it
    // is filled.
    size_t total = 0;
    for (int i = 0; i < count; ++i) {
        const RecordView view = records.At(i);
        for (int p = 0; p < PartCount; ++p)
            if (columns[p] >= 0)
                total += size_t(view.utf8(columns[p]).size());
    }
    m_bytes.reserve(total);
    m_rowStarts.reserve(size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        const RecordView view = records.At(i);
        const size_t rowStart = m_bytes.size();
        m_rowStarts.append(rowStart);
        quint32 ends[Jieshi + 1] = {};
        for (int p = 0; p < PartCount; ++p) {
            // A field missing from the record set adds no bytes, so its part is empty and the
            // later parts keep their places.
            if (columns[p] >= 0) {
                const QByteArrayView bytes = view.utf8(columns[p]);
                m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
            }
            // Ends are counted from the row's start: texts of 6, 12 and 30 bytes give 6, 18 and
            // 48, and the reading is then bytes 6 to 18.
            if (p <= Jieshi)
                ends[p] = quint32(m_bytes.size() - rowStart);
        }
        PartEnds &row = m_partEnds[size_t(i)];
        row.jieshi = ends[Jieshi];
        // The reading ends at or after the written form, so this one test covers both. An end of
        // 65534 still fits; 65535 is the marker itself and goes to m_longHeads.
        if (ends[Jiaming] < LongHead) {
            row.hanzi = quint16(ends[Hanzi]);
            row.jiaming = quint16(ends[Jiaming]);
        } else {
            row.hanzi = row.jiaming = LongHead;
            m_longHeads.push_back({i, ends[Hanzi], ends[Jiaming]});
        }
        // part() reads this row's start and ends, so they must be stored before this line. It does
        // not need the next row's start, which is not there yet.
        m_readingKeys[size_t(i)] = readingKey(part(i, Jiaming));
        m_hanri[size_t(i)] = hanriColumn >= 0 && view.boolean(hanriColumn);
    }
    // The closing offset gives the last row an end, which joined() and rowStart(rowCount()) rely
    // on.
    m_rowStarts.append(m_bytes.size());
}

// A part starts where the one before it ends, so Jiaming yields the end of `hanzi`. The list is in
// row order because the build appends it that way, and the row must have an entry: the result is
// used without a check.
qsizetype SearchTextMirror::longHeadEnd(int row, int p) const
{
    const auto found = std::lower_bound(m_longHeads.begin(), m_longHeads.end(), row,
                                        [](const LongHeadEnds &ends, int r) { return ends.row < r; });
    return p == Jiaming ? found->hanzi : found->jiaming;
}

qint64 SearchTextMirror::memoryUsage() const
{
    // vector<bool> packs eight flags into a byte, hence the division.
    return qint64(m_bytes.capacity() + m_rowStarts.memoryUsage() + m_partEnds.capacity() * sizeof(PartEnds)
                  + m_longHeads.capacity() * sizeof(LongHeadEnds)
                  + m_readingKeys.capacity() * sizeof(quint32) + m_hanri.capacity() / 8
                  + m_samples.capacity() * sizeof(const char *));
}
