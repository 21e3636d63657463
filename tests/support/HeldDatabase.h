#pragma once

#include "Database.h"

// Another program in the middle of a write to a database file: it holds the file's lock, so
// every other connection waits for it (SQLite's lock wait) and then gives up, until letGo().
class HeldDatabase
{
public:
    bool hold(const QString &path)
    {
        return m_db.open(path) && m_db.execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))
            && m_db.execute(QStringLiteral("BEGIN EXCLUSIVE"))
            && m_db.execute(QStringLiteral("DELETE FROM zhubiao WHERE 0"));
    }
    void letGo()
    {
        m_db.execute(QStringLiteral("COMMIT"));
        m_db.close();
    }

private:
    Database m_db;
};
