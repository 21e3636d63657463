#pragma once

#include "Database.h"
#include "NotebookTable.h"
#include "Recordset.h"

#include <QString>

// The notebook file NEWWORD.MDB on a connection of this program's own, with the record set of
// its keys and the table over both. The dictionary program and the drill open the file here,
// one way: it has to be there; opening waits for another program's lock as long as every
// database does (5 s), and a file that another program still holds after that is in
// use, not broken: the program goes on without it and opens it again when the notebook is
// next used (ensureOpen).
//
// The wait for another program's lock lets the thread's events run (NotebookLockWait), so a
// command asked for meanwhile may come here: while the connection waits, open() and
// ensureOpen() refuse, saying the file is in use (it is: that is what the connection waits
// for), and leave the connection to the wait.
class NotebookConnection
{
public:
    NotebookConnection();

    enum class Failure {
        None,
        Missing,  // no file under the name
        InUse,    // another program held it through the whole wait
        Unusable, // damaged, not a notebook, cannot be read
    };

    // Opens the file at `path` anew, closing the connection before. False, with failure()
    // and failureReason(), when it cannot be used now.
    bool open(const QString &path);
    // Opens the file of the last open() again unless the connection is open.
    bool ensureOpen();
    bool isOpen() const;
    void close();

    Failure failure() const { return m_failure; }
    // Why the file cannot be used now, in a few words for the user (Chinese, no final stop):
    // "生词本正被另一个程序使用" when it is in use, "NEWWORD.MDB-journal 不是普通文件" when a
    // FIFO or a folder is there under the notebook's name or its journal's.
    QString failureReason() const { return m_reason; }
    // The file's name, for what is said about it.
    QString fileName() const;

    QString path() const { return m_path; }
    Database &db() { return m_db; }
    Recordset &rows() { return m_rows; }
    NotebookTable &table() { return m_table; }
    const NotebookTable &table() const { return m_table; }

private:
    bool fail(Failure failure, const QString &reason);
    // `reason`, or the name of the file that is no regular file when SQLite's `errorCode`
    // says that was the failure.
    QString reasonOf(int errorCode, const QString &reason) const;
    bool refusedWhileWaiting();

    QString m_path;
    Database m_db;
    Recordset m_rows;
    NotebookTable m_table;
    Failure m_failure = Failure::None;
    QString m_reason;
};
