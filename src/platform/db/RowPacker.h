#pragma once

#include "RecordView.h"

#include <vector>

// Lays out one packed row (the layout is in RecordView.h) from the values of its columns.
// A text equal to an earlier text of the same row is stored once: its word names that
// column instead of holding bytes (a dictionary's sort key often repeats its reading).
class RowPacker
{
public:
    struct Field
    {
        RecordView::Kind kind = RecordView::Kind::Null;
        const char *data = nullptr; // `length` bytes: UTF-8, a blob, a number's bytes
        size_t length = 0;
    };

    // `fields` must stay as they are until write().
    explicit RowPacker(const std::vector<Field> &fields);

    size_t size() const { return m_size; }
    // Writes the row into `size()` bytes at `row`.
    void write(char *row) const;

private:
    const std::vector<Field> &m_fields;
    std::vector<int> m_repeats; // per column: the earlier column whose text it repeats, or -1
    bool m_narrow = true;
    size_t m_size = 0;
};
