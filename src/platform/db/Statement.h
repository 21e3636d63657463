#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Database;
struct sqlite3_stmt;

// One prepared statement of a Database. Values are only ever bound, never pasted.
// A null QVariant binds SQL NULL; a bool binds 0 or 1.
class Statement
{
public:
    enum class Step { Row, Done, Error };

    Statement(Database &db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    sqlite3_stmt *handle() const { return m_stmt; }

    // `index` counts from 1, as SQLite's placeholders do.
    bool bind(int index, const QVariant &value);
    bool bindAll(const QVariantList &values);
    Step step();
    bool reset();

    int columnCount() const;
    int columnType(int column) const; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArrayView bytes(int column) const; // text as UTF-8, or blob bytes
    QString text(int column) const;
    QVariant value(int column) const;

private:
    Database &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};
