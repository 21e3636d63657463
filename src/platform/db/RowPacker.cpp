/*
 * Packs a row in two steps: the constructor finds repeated texts, picks the word width and adds up
 * the size, then the caller provides that many bytes and write() fills them by the same decisions.
 * Header words come first, the stored bytes follow in column order.
 */
#include "RowPacker.h"

#include <cstring>

RowPacker::RowPacker(const std::vector<Field> &fields)
    : m_fields(fields)
    , m_repeats(fields.size(), -1)
{
    size_t payload = 0;
    size_t widest = fields.size(); // a repeat's word holds a column number
    for (size_t c = 0; c < fields.size(); ++c) {
        const Field &field = fields[c];
        if (field.kind == RecordView::Kind::Text && field.length > 0) {
            for (size_t e = 0; e < c; ++e) {
                const Field &earlier = fields[e];
                // Only a column that stores its own bytes can be named, so repeats never chain:
                // with "ka" in columns 0, 1 and 2, both later ones name 0 and the payload is 2
                // bytes.
                if (m_repeats[e] < 0 && earlier.kind == RecordView::Kind::Text && earlier.length == field.length
                    && std::memcmp(earlier.data, field.data, field.length) == 0) {
                    m_repeats[c] = int(e);
                    break;
                }
            }
        }
        if (m_repeats[c] < 0) {
            payload += field.length;
            widest = qMax(widest, field.length);
        }
    }
    m_narrow = RecordView::fitsNarrow(widest);
    m_size = RecordView::headerSize(int(fields.size()), m_narrow) + payload;
}

void RowPacker::write(char *row) const
{
    RecordView::putWidth(row, m_narrow);
    char *payload = row + RecordView::headerSize(int(m_fields.size()), m_narrow);
    for (size_t c = 0; c < m_fields.size(); ++c) {
        const Field &field = m_fields[c];
        if (m_repeats[c] >= 0) {
            RecordView::putRepeat(row, m_narrow, int(c), m_repeats[c]);
            continue;
        }
        // An empty field may have a null pointer, which memcpy must not be given.
        if (field.length)
            std::memcpy(payload, field.data, field.length);
        payload += field.length;
        RecordView::putWord(row, m_narrow, int(c), field.kind, field.length);
    }
}
