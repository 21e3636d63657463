#pragma once

#include "PackedRows.h"

#include <QString>
#include <QStringList>

class Database;

// Reads every row of a table, in row id order, into packed rows. A large table of a file
// that nobody can change meanwhile is read in row id ranges by several read-only
// connections at once; anything else is read through the given connection alone.
class RowLoader
{
public:
    // `table` and `columns` are quoted identifiers, ready for the statement.
    static bool load(Database &db, const QString &table, const QStringList &columns,
                     PackedRows &out, QString *error);
};
