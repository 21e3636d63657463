/*
 * Cuts notebook keys at their first "%" and the first "|" after it, tests their shape, and joins
 * new ones from stored text. split() takes malformed text too, so isWellFormed() has to be asked
 * separately.
 */
#include "NotebookKey.h"

#include "text/StoreForm.h"

NotebookKey NotebookKey::split(const QString &key)
{
    NotebookKey parts;
    const qsizetype percent = key.indexOf(QLatin1Char('%'));
    if (percent < 0) {
        parts.reading = key;
        return parts;
    }
    parts.reading = key.left(percent);
    // The search starts after the "%": "a%b|RH" gives "a", "b" and "RH".
    const qsizetype bar = key.indexOf(QLatin1Char('|'), percent + 1);
    if (bar < 0) {
        parts.written = key.mid(percent + 1);
    } else {
        parts.written = key.mid(percent + 1, bar - percent - 1);
        parts.direction = key.mid(bar + 1);
    }
    return parts;
}

bool NotebookKey::isWellFormed(const QString &key)
{
    const qsizetype percent = key.indexOf(QLatin1Char('%'));
    if (percent < 0)
        return false;
    // Searched from the start, unlike in split(): "a|b%c" has its bar at 1, before the "%" at 3,
    // and is refused.
    const qsizetype bar = key.indexOf(QLatin1Char('|'));
    return bar < 0 || bar > percent;
}

QString NotebookKey::of(const QString &storedReading, const QString &storedWritten, bool hanri)
{
    return EscapeLinkText(storedReading) + QLatin1Char('%') + EscapeLinkText(storedWritten)
           + (hanri ? QLatin1String("|HR") : QLatin1String("|RH"));
}
