#include "ParseRGB.h"

namespace {

bool IsCSpace(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

// The low eight bits of the number atoi would read from `text`.
int LowByteOfNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsCSpace(text.at(i)))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    // Unsigned arithmetic wraps, which keeps the low eight bits right however long the number.
    quint32 value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value = value * 10 + quint32(text.at(i).unicode() - '0');
    if (negative)
        value = 0u - value;
    return int(value & 0xFF);
}

} // namespace

QColor ParseRGB(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char(','));
    if (first <= 0)
        return QColor(255, 255, 255);
    const qsizetype second = text.indexOf(QLatin1Char(','), first + 1);
    if (second < 0)
        return QColor(255, 255, 255);
    const QStringView all(text);
    return QColor(LowByteOfNumber(all.left(first)), LowByteOfNumber(all.mid(first + 1, second - first - 1)),
                  LowByteOfNumber(all.mid(second + 1)));
}
