/*
 * Ties the columns of a row, the members of the record and the field names together through the
 * value of Field. The loops stop before Hanri, which follows the text fields in the enum, and the
 * flag is handled apart. fromRow fills a record with the texts as stored, and toDisplayForm
 * converts a copy, leaving the record itself unchanged.
 */
#include "EntryRecord.h"

#include "RecordView.h"
#include "text/StoreForm.h"

namespace {

// Indexed by Field, so the order must be that of the enum: FieldNames[2] is "hanzi" because Hanzi
// is 2.
const char *const FieldNames[EntryRecord::FieldCount] = {
    "jiaming", "yindiao", "hanzi", "cixing", "jieshi", "liju",
    "lijujieshi", "fenlei", "ziliao", "jiamingB", "hanri",
};

bool isStoreFormField(EntryRecord::Field field)
{
    switch (field) {
    case EntryRecord::Jiaming:
    case EntryRecord::Hanzi:
    case EntryRecord::Jieshi:
    case EntryRecord::Liju:
    case EntryRecord::Lijujieshi:
    case EntryRecord::Fenlei:
    case EntryRecord::Ziliao:
        return true;
    default:
        return false;
    }
}

} // namespace

QString EntryRecord::fieldName(Field field)
{
    return QLatin1String(FieldNames[field]);
}

const QStringList &EntryRecord::fieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : FieldNames)
            list.append(QLatin1String(name));
        return list;
    }();
    return names;
}

QString EntryRecord::columnList()
{
    return fieldNames().join(QLatin1Char(','));
}

QString &EntryRecord::text(Field field)
{
    switch (field) {
    case Jiaming: return jiaming;
    case Yindiao: return yindiao;
    case Hanzi: return hanzi;
    case Cixing: return cixing;
    case Jieshi: return jieshi;
    case Liju: return liju;
    case Lijujieshi: return lijujieshi;
    case Fenlei: return fenlei;
    case Ziliao: return ziliao;
    // Hanri and FieldCount would land here as well and yield `jiamingB`, so callers must pass text
    // fields only.
    default: return jiamingB;
    }
}

const QString &EntryRecord::text(Field field) const
{
    // The cast only lets both overloads share one switch; the other one modifies nothing, and the
    // result is const again.
    return const_cast<EntryRecord *>(this)->text(field);
}

EntryRecord EntryRecord::fromRow(const RecordView &row, const int (&columns)[FieldCount])
{
    EntryRecord record;
    for (int f = 0; f < Hanri; ++f)
        record.text(Field(f)) = row.text(columns[f]);
    record.hanri = row.boolean(columns[Hanri]);
    return record;
}

EntryRecord EntryRecord::toDisplayForm() const
{
    EntryRecord shown = *this;
    for (int f = 0; f < Hanri; ++f)
        if (isStoreFormField(Field(f)))
            ToDisplayForm(shown.text(Field(f)));
    return shown;
}

bool EntryRecord::operator==(const EntryRecord &other) const
{
    for (int f = 0; f < Hanri; ++f)
        if (text(Field(f)) != other.text(Field(f)))
            return false;
    return hanri == other.hanri;
}
