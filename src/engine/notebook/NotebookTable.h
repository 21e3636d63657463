#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Database;
class Recordset;

// The rows of the notebook: table `tnewword` of a notebook database, one `NotebookKey` per
// row in field `newword`. No pages: the dictionary program's notebook and the drill both work
// through it.
//
// Two programs write the same file, so every question and change acts on the file as it is at
// that moment, by key: the row holding a key (whole text, under the database's text
// comparison, so letter case does not matter) is looked up in the file and changed in the same
// transaction, never through rows read earlier. The record set is only for reading every key
// (the notebook page, the drill's word source).
class NotebookTable
{
public:
    static const QString Table; // "tnewword"
    static const QString Field; // "newword"

    // `rows` is the caller's record set over `db`; open() (re)opens it.
    NotebookTable(Database &db, Recordset &rows);

    // Opens the record set again, in key order, so keys() gives the rows as they are now.
    bool open();
    bool isOpen() const;
    // Every key as open() read it, in key order; a row without a value gives an empty key.
    QStringList keys() const;

    enum class Lookup { Present, Absent, Failed };
    // Whether the file holds `key` now; `stored` gets the key as the file holds it.
    Lookup lookUp(const QString &key, QString *stored = nullptr);

    enum class Change {
        Done,
        Unchanged, // adding: the key is there already; deleting, rewriting: it is no longer there
        Failed,
    };
    // Adds a row holding `key` unless the file holds it already.
    Change add(const QString &key);
    // Deletes the one row holding `key`, when the file still holds it, and nothing else;
    // `stored` gets the key as it was stored.
    Change remove(const QString &key, QString *stored = nullptr);
    // Writes `to` into the row holding `from`, when the file still holds it.
    Change rewrite(const QString &from, const QString &to);

    // Why the last open, look-up or write failed: SQLite's words, for logs and tests.
    QString lastError() const { return m_error; }
    // The same in a few words for the user (Chinese, no final stop), from what the failure was.
    QString failureReason() const;
    // Whether the last failure was another program holding the file through the lock wait.
    bool failedInUse() const;
    // The reason for a failure with SQLite's `errorCode` (of opening the file, say): a file
    // that another program holds is in use, not broken.
    static QString failureReasonOf(int errorCode);
    // The reason of a file that another program holds.
    static QString inUseReason();

private:
    struct StoredRow {
        qint64 rowid = -1;
        QString key;
    };
    // The row of the file holding `key` (an exact match before one in another letter case);
    // rowid -1 when there is none. False when the file could not be read.
    bool findInFile(const QString &key, StoredRow &row);
    // Looks `key` up and, when the file holds a row of it (`needsRow`) or holds none (not
    // `needsRow`), runs `write` on that row; all in one transaction.
    Change changeInFile(const QString &key, bool needsRow, const std::function<bool(const StoredRow &)> &write);
    bool fail(const QString &error, int code = 0);
    bool failFromDatabase();
    Change writeFailed();

    Database &m_db;
    Recordset &m_rows;
    QString m_error;
    int m_errorCode = 0;
    bool m_readOnly = false;
};
