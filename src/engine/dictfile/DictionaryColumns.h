#pragma once

#include "EntryRecord.h"
#include "Recordset.h"

// The column of each `EntryRecord` field in a dictionary record set, looked up once.
struct DictionaryColumns
{
    int of[EntryRecord::FieldCount] = {};

    explicit DictionaryColumns(const Recordset &records)
    {
        for (int f = 0; f < EntryRecord::FieldCount; ++f)
            of[f] = records.FieldIndex(EntryRecord::fieldName(EntryRecord::Field(f)));
    }

    int operator[](EntryRecord::Field field) const { return of[field]; }

    // True when the record set has every field.
    bool complete() const
    {
        for (int column : of)
            if (column < 0)
                return false;
        return true;
    }
};
