#pragma once

#include "dictfile/EntryRecord.h"

#include <QString>
#include <array>

// The ten fields of the entry page. T1 to T9 hold one record as the user sees it (T1 the
// reading ... T9 the further material, in the order of the record's fields); T10 is the
// search text, which is never stored.
struct EntryFields
{
    static constexpr int Count = 10;
    static constexpr int RecordFields = 9;

    std::array<QString, Count> texts;

    // "T1" ... "T10" for index 0 ... 9.
    static QString key(int index);
    // The label beside the field that holds `field` (`jiamingB` is T1's too) on the page of
    // a record of that direction ("读音" on the Japanese-to-Chinese page, "拼音" on the other).
    static QString label(EntryRecord::Field field, bool chineseToJapanese);

    QString &search() { return texts[RecordFields]; }
    const QString &search() const { return texts[RecordFields]; }

    // T1 to T9 as typed, each in its record field (T1 in `jiaming`), ready for the write.
    EntryRecord typed() const;
    // What the page shows of a stored record: the store-form fields in display form.
    static EntryFields shown(const EntryRecord &stored, const QString &search);

    // Whether T1 to T9 hold the same texts (the search text aside).
    bool sameRecordTexts(const EntryFields &other) const;

    bool operator==(const EntryFields &other) const { return texts == other.texts; }
};
