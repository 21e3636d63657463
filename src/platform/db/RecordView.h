#pragma once

#include <QByteArrayView>
#include <QtEndian>
#include <QString>
#include <QVariant>
#include <cstring>

// Read access to one packed row of a Recordset, without copying. A packed row is a byte
// that tells the width of its header's words, the header of one word per column (kind in
// the top three bits, byte length below: 16-bit words when every length of the row fits in
// 13 bits, 32-bit words otherwise), then the columns' bytes: UTF-8 for text, 8 bytes for a
// real, and for an integer as few of its little-endian bytes as hold it (none for 0; 1, 2,
// 4 or 8), sign-extended on reading. A text that repeats an earlier text of its row has no
// bytes: its word (of its own kind) names that column instead. A view stays valid until the
// record set is written or closed.
class RecordView
{
public:
    enum class Kind : quint32 { Null = 0, Integer = 1, Real = 2, Text = 3, Blob = 4 };
    static constexpr quint32 KindShift = 29;
    static constexpr quint32 LengthMask = (1u << KindShift) - 1;

    // How many bytes a packed integer takes, and its bytes: the first integerSize(value)
    // bytes at integerBytes(value).
    static size_t integerSize(qint64 value)
    {
        if (value == 0)
            return 0;
        if (value == qint8(value))
            return 1;
        if (value == qint16(value))
            return 2;
        return value == qint32(value) ? 4 : 8;
    }
    static quint64 integerBytes(qint64 value) { return qToLittleEndian(quint64(value)); }

    // Writing a packed row: whether a row whose longest field has `longest` bytes takes the
    // narrow header, the size of its header, and the header's parts.
    static bool fitsNarrow(size_t longest) { return longest <= NarrowLengthMask; }
    static size_t headerSize(int columns, bool narrow)
    {
        return 1 + size_t(columns) * (narrow ? sizeof(quint16) : sizeof(quint32));
    }
    static void putWidth(char *row, bool narrow) { row[0] = narrow ? 1 : 0; }
    static void putWord(char *row, bool narrow, int column, Kind kind, size_t length)
    {
        putRawWord(row, narrow, column, quint32(kind), quint32(length));
    }
    // `column` repeats the text of the earlier column `original`.
    static void putRepeat(char *row, bool narrow, int column, int original)
    {
        putRawWord(row, narrow, column, RepeatCode, quint32(original));
    }

    RecordView() = default;
    RecordView(const char *row, int columns)
        : m_row(row)
        , m_columns(columns)
    {
    }

    bool isValid() const { return m_row != nullptr; }
    int columnCount() const { return m_columns; }

    Kind kind(int column) const
    {
        const quint32 code = word(column) >> KindShift;
        return code == RepeatCode ? Kind::Text : Kind(code);
    }
    bool isNull(int column) const { return !m_row || kind(column) == Kind::Null; }

    // Text (or blob) bytes as stored; empty for Null and numbers.
    QByteArrayView utf8(int column) const
    {
        quint32 w = word(column);
        quint32 code = w >> KindShift;
        if (code == RepeatCode) { // names a column that holds its bytes
            column = int(w & LengthMask);
            w = word(column);
            code = w >> KindShift;
        }
        if (code != quint32(Kind::Text) && code != quint32(Kind::Blob))
            return {};
        return QByteArrayView(payload(column), qsizetype(w & LengthMask));
    }

    // Null reads as an empty text.
    QString text(int column) const;
    // Null and 0 read as false; any other number as true; a text as true when it is "1",
    // "-1" or "true" (any case).
    bool boolean(int column) const;
    qint64 integer(int column) const;
    QVariant value(int column) const;

private:
    static constexpr quint32 NarrowKindShift = 13;
    static constexpr quint32 NarrowLengthMask = (1u << NarrowKindShift) - 1;
    // The code, beside the kinds, of a text that repeats an earlier column's.
    static constexpr quint32 RepeatCode = 5;

    static void putRawWord(char *row, bool narrow, int column, quint32 code, quint32 length)
    {
        if (narrow) {
            const quint16 word = quint16((code << NarrowKindShift) | length);
            std::memcpy(row + 1 + sizeof(quint16) * size_t(column), &word, sizeof word);
        } else {
            const quint32 word = (code << KindShift) | length;
            std::memcpy(row + 1 + sizeof(quint32) * size_t(column), &word, sizeof word);
        }
    }

    // Read where the row is read, not when the view is made: a walk then waits for many rows
    // at once.
    bool narrow() const { return m_row[0] != 0; }
    // A column's word, in the 32-bit form whatever the row's width.
    quint32 word(int column) const
    {
        if (narrow()) {
            quint16 w;
            std::memcpy(&w, m_row + 1 + sizeof(quint16) * size_t(column), sizeof w);
            return (quint32(w >> NarrowKindShift) << KindShift) | (w & NarrowLengthMask);
        }
        quint32 w;
        std::memcpy(&w, m_row + 1 + sizeof(quint32) * size_t(column), sizeof w);
        return w;
    }
    const char *payload(int column) const
    {
        const bool isNarrow = narrow();
        const char *p = m_row + headerSize(m_columns, isNarrow);
        if (isNarrow) {
            for (int i = 0; i < column; ++i) {
                quint16 w;
                std::memcpy(&w, m_row + 1 + sizeof(quint16) * size_t(i), sizeof w);
                p += (w >> NarrowKindShift) != RepeatCode ? (w & NarrowLengthMask) : 0;
            }
        } else {
            for (int i = 0; i < column; ++i) {
                quint32 w;
                std::memcpy(&w, m_row + 1 + sizeof(quint32) * size_t(i), sizeof w);
                p += (w >> KindShift) != RepeatCode ? (w & LengthMask) : 0;
            }
        }
        return p;
    }

    const char *m_row = nullptr;
    int m_columns = 0;
};
