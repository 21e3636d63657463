#pragma once

#include <QString>

// The key of a notebook entry: the reading, "%", the written form (may be empty), then "|RH"
// for a Japanese-to-Chinese entry or "|HR" for a Chinese-to-Japanese one. Reading and written
// form are in store form with link escaping, as the entry views make them; the drill writes
// the same form.
struct NotebookKey
{
    QString reading;   // before the first "%"
    QString written;   // between that "%" and the first "|"
    QString direction; // after the first "|": "RH" or "HR"

    // Splits a key; a key without "|" has an empty direction.
    static NotebookKey split(const QString &key);

    // A key that can be stored: not empty, with a "%", and no "|" before its first "%".
    static bool isWellFormed(const QString &key);

    // The key of an entry from its stored reading and written form.
    static QString of(const QString &storedReading, const QString &storedWritten, bool hanri);

    bool isJapanese() const { return direction == QLatin1String("RH"); }
};
