/*
 * Copies texts between a record and the page's array by index; shown() converts to display form,
 * typed() converts nothing back.
 */
#include "EntryFields.h"

#include "dictfile/FieldLabels.h"

#include <algorithm>

QString EntryFields::key(int index)
{
    return QLatin1Char('T') + QString::number(index + 1);
}

QString EntryFields::label(EntryRecord::Field field, bool chineseToJapanese)
{
    return FieldLabels::of(field, chineseToJapanese);
}

EntryRecord EntryFields::typed() const
{
    EntryRecord record;
    // The index is cast straight to a field, so the first nine Field values must keep the page's
    // order.
    for (int i = 0; i < RecordFields; ++i)
        record.text(EntryRecord::Field(i)) = texts[size_t(i)];
    return record;
}

EntryFields EntryFields::shown(const EntryRecord &stored, const QString &search)
{
    const EntryRecord display = stored.toDisplayForm();
    EntryFields fields;
    for (int i = 0; i < RecordFields; ++i)
        fields.texts[size_t(i)] = display.text(EntryRecord::Field(i));
    fields.search() = search;
    return fields;
}

bool EntryFields::sameRecordTexts(const EntryFields &other) const
{
    // Stops before index 9, so a different search text alone still compares equal.
    return std::equal(texts.cbegin(), texts.cbegin() + RecordFields, other.texts.cbegin());
}
