#pragma once

// Notebook files for the tests of every program that reads or writes NEWWORD.MDB.

#include "Database.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>

namespace NotebookFixture {

inline bool makeNotebookFile(const QString &path, const QStringList &keys)
{
    Database db;
    if (!db.open(path, Database::OpenMode::Create) || !db.execute(QStringLiteral("CREATE TABLE tnewword (newword TEXT)")))
        return false;
    for (const QString &key : keys)
        if (!db.execute(QStringLiteral("INSERT INTO tnewword (newword) VALUES (?)"), {key}))
            return false;
    return db.close();
}

// The keys of a notebook file, in table order.
inline QStringList keysOf(const QString &path)
{
    Database db;
    Recordset rs;
    QStringList keys;
    if (!db.open(path, Database::OpenMode::ReadOnly) || !rs.Open(db, QStringLiteral("tnewword")))
        return {QStringLiteral("<unreadable>")};
    for (int pos = 0; pos < rs.RecordCount(); ++pos)
        keys.append(rs.At(pos).text(0));
    return keys;
}

} // namespace NotebookFixture
