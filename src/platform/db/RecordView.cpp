/*
 * Converts one column of a packed row into a Qt value, whatever kind it was stored as. Each
 * conversion tests for null first, which also covers a view without a row, and then chooses by the
 * stored kind. Text is decoded from UTF-8 again on each call.
 */
#include "RecordView.h"

QString RecordView::text(int column) const
{
    if (isNull(column))
        return QString(QLatin1String(""));
    switch (kind(column)) {
    case Kind::Integer:
        return QString::number(integer(column));
    case Kind::Real: {
        double d;
        std::memcpy(&d, payload(column), sizeof d);
        return QString::number(d);
    }
    default:
        return QString::fromUtf8(utf8(column));
    }
}

qint64 RecordView::integer(int column) const
{
    if (isNull(column))
        return 0;
    switch (kind(column)) {
    case Kind::Integer: {
        const size_t size = word(column) & LengthMask;
        if (size == 0)
            return 0;
        quint64 bytes = 0;
        std::memcpy(&bytes, payload(column), size);
        // Shifting up and then back down spreads the sign bit of the stored width: -2 is packed as
        // the single byte 0xFE, moves up by 56 bits and returns as -2 instead of 254.
        const int unused = int(64 - 8 * size);
        return qint64(qFromLittleEndian(bytes) << unused) >> unused;
    }
    case Kind::Real: {
        double d;
        std::memcpy(&d, payload(column), sizeof d);
        return qint64(d);
    }
    default:
        // Text that is not a whole number, such as "12a", gives 0.
        return QString::fromUtf8(utf8(column)).toLongLong();
    }
}

bool RecordView::boolean(int column) const
{
    if (isNull(column))
        return false;
    switch (kind(column)) {
    case Kind::Integer:
    case Kind::Real:
        return integer(column) != 0;
    default: {
        const QString t = QString::fromUtf8(utf8(column)).trimmed();
        return t == QLatin1String("1") || t == QLatin1String("-1")
            || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    }
}

QVariant RecordView::value(int column) const
{
    if (isNull(column))
        return QVariant();
    switch (kind(column)) {
    case Kind::Integer:
        return QVariant(integer(column));
    case Kind::Real: {
        double d;
        std::memcpy(&d, payload(column), sizeof d);
        return QVariant(d);
    }
    case Kind::Blob:
        return QVariant(utf8(column).toByteArray());
    default:
        return QVariant(QString::fromUtf8(utf8(column)));
    }
}
