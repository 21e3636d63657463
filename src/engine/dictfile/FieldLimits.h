#pragma once

#include "EntryRecord.h"

#include <QList>

class Database;

// The longest text each field of a dictionary file's `zhubiao` takes, as the table's own
// checks (`CHECK (length(field) <= n)`) say. The editor checks a record against its file's
// limits before writing it; the merge and the manager's import check a file's rows against
// the template's, into which the merge copies them.
class FieldLimits
{
public:
    // The limits of `zhubiao` in schema `schema` ("main", "src": the program's own name) of
    // `db`; none when the table states none (or cannot be read).
    static FieldLimits of(Database &db, const QString &schema);

    // The longest text `field` takes; 0 when it has no limit.
    int limit(EntryRecord::Field field) const { return m_limit[field]; }
    // The text fields of `stored` (store form, as written) longer than their limit.
    QList<EntryRecord::Field> exceeded(const EntryRecord &stored) const;

private:
    int m_limit[EntryRecord::FieldCount] = {};
};
