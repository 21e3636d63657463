#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

struct sqlite3;

// One SQLite database file. Files may come from outside, so every connection is opened
// defensive: no extension loading, schema contents not trusted, defensive mode on, URIs off.
// SQL text passed here is always the program's own fixed text; values are bound.
class Database
{
public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };

    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file and reads its header, so a file that is not a database fails here.
    bool open(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    // Closes the connection; false (and lastError) when SQLite could not finish cleanly.
    bool close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    // How the connection waits for a lock that another connection holds: SQLite calls `wait`
    // each time it finds the file locked, with the number of calls before for the same lock;
    // true tries again, false gives up (the statement fails as busy). Without one, the
    // connection waits up to 5 s holding its thread. Takes effect at once and at every open.
    using LockWait = std::function<bool(int calls)>;
    void setLockWait(LockWait wait);
    // True while the connection is inside its lock wait. Until the wait returns the connection
    // must not be used at all (SQLite forbids it), whatever runs on the thread meanwhile.
    bool isWaitingForLock() const { return m_waitingForLock; }

    // Which file the connection holds (device and inode); empty when that is not certain
    // because the name was pointed at another file while the connection opened.
    QByteArray fileIdentity() const { return m_fileIdentity; }
    sqlite3 *handle() const { return m_db; }
    // True when the connection cannot write its main file (opened read-only, or SQLite fell
    // back to reading because the file cannot be written).
    bool isReadOnly() const;

    // Runs one statement with its `?` placeholders bound to `values` in order.
    bool execute(const QString &sql, const QVariantList &values = {});
    // The first column of the first row of a query, or an invalid QVariant (see lastError).
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    // Attaches another file under `schema` (a name of the program's own). The path is bound
    // as a value and made absolute, so no character of it can change the statement.
    bool attach(const QString &path, const QString &schema);
    bool detach(const QString &schema);

    bool beginTransaction();
    bool commit();
    bool rollback();

    qint64 lastInsertRowId() const;
    int changes() const;

    // Removes a database file together with the journal and WAL files SQLite may have left
    // beside it (a process killed in a write leaves them). A journal left beside a name is
    // played back into whatever file is opened under that name next, so a file built anew
    // under an old name needs all of them gone first. False when one of them stays.
    static bool removeWithSideFiles(const QString &path);
    // Removes only what SQLite may have left beside the file (journal, WAL, shared memory):
    // before another file is renamed over it. False when one of them stays.
    static bool removeSideFiles(const QString &path);
    // What a result code says, for the words shown to the user.
    enum class Failure {
        None,
        DiskFull,
        NotADatabase,
        Damaged,
        InUse,       // another connection holds a lock
        Unreadable,  // cannot be opened or read (permissions, I/O while reading, memory)
        WriteFailed, // I/O while writing
        Other,
    };
    static Failure failureOf(int errorCode);
    static bool isDiskFull(int errorCode) { return failureOf(errorCode) == Failure::DiskFull; }

    QString lastError() const { return m_error; }
    // SQLite's extended result code of the last failure; 0 when it did not come from SQLite.
    int lastErrorCode() const { return m_errorCode; }
    void setError(const QString &error)
    {
        m_error = error;
        m_errorCode = 0;
    }
    // Records SQLite's message for `code` as the last error; returns false for chaining.
    bool fail(int code, const QString &what);

private:
    void applyLockWait();
    static int waitForLock(void *database, int calls);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QByteArray m_fileIdentity;
    QString m_error;
    int m_errorCode = 0;
    LockWait m_lockWait;
    bool m_waitingForLock = false;
};
