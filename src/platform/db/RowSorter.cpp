/*
 * Orders the rows by rearranging their pointers and row ids; the packed bytes stay where they are.
 * Each row gets its sort keys and a small item with a key prefix. Up to four slices of items are
 * prepared and sorted on separate threads, then merged pairwise, and the final item order is
 * applied to both vectors.
 */
#include "RowSorter.h"

#include "RecordView.h"
#include "TextComparison.h"

#include <QByteArray>
#include <QThread>
#include <algorithm>
#include <string_view>
#include <thread>

namespace {

// Each row's first 16 key bytes as two big-endian numbers: most comparisons end there.
struct Item
{
    // Taken from the first sort column only; row is the place in table order, which finds the full
    // keys and settles ties.
    quint64 head;
    quint64 tail;
    quint32 row;
};

// Makes number order equal byte order: "ab" becomes 0x6162000000000000. Missing bytes count as
// zero, so a shorter key never comes after a longer one that it begins.
quint64 bigEndian(const char *bytes, size_t size)
{
    quint64 value = 0;
    for (size_t i = 0; i < 8; ++i)
        value = (value << 8) | (i < size ? quint64(static_cast<unsigned char>(bytes[i])) : 0);
    return value;
}

} // namespace

void RowSorter::sort(PackedRows &rows, int columnCount, const std::vector<int> &sortColumns)
{
    const size_t rowCount = rows.rows.size();
    const size_t k = sortColumns.size();
    if (k == 0 || rowCount < 2)
        return;

    // Sort keys are the case-folded UTF-8 bytes, whose byte order is the code point order.
    // Most texts are their own key, so only the others are copied. A null view is Null.
    std::vector<std::string_view> keys(rowCount * k);
    std::vector<Item> items(rowCount);
    static const char empty = 0;
    // Equal prefixes decide nothing: Null and an empty text both give zeros, so the full keys are
    // then compared from the first column on.
    const auto less = [&](const Item &a, const Item &b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.tail != b.tail)
            return a.tail < b.tail;
        for (size_t j = 0; j < k; ++j) {
            const std::string_view x = keys[a.row * k + j];
            const std::string_view y = keys[b.row * k + j];
            if (!x.data() || !y.data()) {
                if (x.data() != y.data())
                    return !x.data();
                continue;
            }
            const int c = x.compare(y);
            if (c != 0)
                return c < 0;
        }
        return a.row < b.row; // ties keep table order
    };

    // Slices get their keys and are sorted side by side, then merged.
    const size_t slices = size_t(qBound(1, QThread::idealThreadCount(), 4));
    // For 10 rows and 4 slices the bounds are 0, 2, 5, 7, 10; with fewer rows than slices some are
    // empty, which does no harm.
    std::vector<size_t> bounds;
    for (size_t i = 0; i <= slices; ++i)
        bounds.push_back(rowCount * i / slices);
    // One list per slice, so threads never grow the same one. The views in keys point into these
    // arrays, which must live until the last merge; a growing list moves the arrays but not their
    // heap bytes.
    std::vector<std::vector<QByteArray>> foldedKeys(slices);
    const auto sortSlice = [&](size_t slice) {
        for (size_t r = bounds[slice]; r < bounds[slice + 1]; ++r) {
            const RecordView row(rows.rows[r], columnCount);
            for (size_t j = 0; j < k; ++j) {
                const int c = sortColumns[j];
                if (row.isNull(c))
                    continue;
                QByteArrayView bytes = row.utf8(c);
                // Numbers are ordered as text, so 10 comes before 9.
                if (row.kind(c) == RecordView::Kind::Integer || row.kind(c) == RecordView::Kind::Real) {
                    foldedKeys[slice].push_back(row.text(c).toUtf8());
                    bytes = foldedKeys[slice].back();
                } else if (!TextComparison::isFoldedUtf8(bytes)) {
                    foldedKeys[slice].push_back(TextComparison::foldedUtf8(bytes));
                    bytes = foldedKeys[slice].back();
                }
                // An empty text points at a real byte, because a null pointer is how the
                // comparison recognises Null.
                keys[r * k + j] = std::string_view(bytes.size() ? bytes.data() : &empty, size_t(bytes.size()));
            }
            const std::string_view first = keys[r * k];
            const size_t size = first.size();
            items[r] = {bigEndian(first.data() ? first.data() : &empty, size),
                        size > 8 ? bigEndian(first.data() + 8, size - 8) : 0, quint32(r)};
        }
        // Compares only rows of this slice, whose keys are complete; other slices may still be
        // writing theirs.
        std::sort(items.begin() + bounds[slice], items.begin() + bounds[slice + 1], less);
    };
    {
        std::vector<std::thread> threads;
        for (size_t i = 1; i < slices; ++i)
            threads.emplace_back(sortSlice, i);
        sortSlice(0);
        for (std::thread &t : threads)
            t.join();
    }
    // Four slices merge as 0 with 1 and 2 with 3, then both halves. With three, the last waits for
    // the second round, where min() stops the bound at the end.
    for (size_t width = 1; width < slices; width *= 2)
        for (size_t i = 0; i + width < slices; i += 2 * width)
            std::inplace_merge(items.begin() + bounds[i], items.begin() + bounds[i + width],
                               items.begin() + bounds[std::min(i + 2 * width, slices)], less);

    std::vector<const char *> ordered(rowCount);
    std::vector<qint64> rowids(rowCount);
    for (size_t i = 0; i < rowCount; ++i) {
        ordered[i] = rows.rows[items[i].row];
        rowids[i] = rows.rowids[items[i].row];
    }
    rows.rows.swap(ordered);
    rows.rowids.swap(rowids);
}
