#pragma once

#include <QString>
#include <QStringList>

class Database;
class Recordset;

// The rows of the notebook: table `tnewword` of a notebook database, one `NotebookKey` per
// row in field `newword`, read in key order. Finds a key (whole text, under the database's
// text comparison, so letter case does not matter), adds, deletes and rewrites rows, and
// reads every key. No pages: the dictionary program's notebook and the drill both work
// through it, on a record set each keeps for as long as it likes.
class NotebookTable
{
public:
    static const QString Table; // "tnewword"
    static const QString Field; // "newword"

    // `rows` is the caller's record set over `db`; open() (re)opens it.
    NotebookTable(Database &db, Recordset &rows);

    // Opens the record set again, in key order, so it shows the rows as they are now.
    bool open();
    bool isOpen() const;

    // Makes the row holding `key` current; false, with no row current, when there is none.
    bool find(const QString &key);
    // The current row's key, as stored.
    QString currentKey() const;

    // Adds a row holding `key` at the end of the record set; the current row stays.
    bool add(const QString &key);
    // Deletes the row that find() made current.
    bool deleteCurrent();
    // Writes `key` into the row that find() made current.
    bool rewriteCurrent(const QString &key);

    // Every key in the record set's order; a row without a value gives an empty key.
    QStringList keys() const;

    // Why the last open or write failed.
    QString lastError() const { return m_error; }

private:
    bool fail(const QString &error);

    Database &m_db;
    Recordset &m_rows;
    QString m_error;
};
