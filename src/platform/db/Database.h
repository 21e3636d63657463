#pragma once

#include "RegularFileVfs.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

struct sqlite3;

// One SQLite database file. Files may come from outside, so every connection is opened
// defensive: no extension loading, schema contents not trusted, defensive mode on, URIs off.
// SQL text passed here is always the program's own fixed text; values are bound.
// No file of the database that is not a regular file is ever opened (RegularFileVfs): neither
// the file itself nor, at the open or later, its journal or WAL.
class Database
{
public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };
    // What becomes of a journal, WAL or shared-memory name beside the file that holds anything
    // but a regular file (a FIFO, a folder, a device, a link). Refuse, for a user's file: the
    // open, or the read or write that meets such a name, fails (Failure::NotRegularFile, and
    // notRegularFile() names it). Remove, for derived data that is rebuilt from its sources:
    // the name is removed and the work goes on.
    using SideFiles = RegularFileVfs::SideFiles;

    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file and reads its header, so a file that is not a database fails here.
    bool open(const QString &path, OpenMode mode = OpenMode::ReadWrite, SideFiles sideFiles = SideFiles::Refuse);
    // The same for a file named by the bytes of its path, as the file system holds them (a
    // name that is not UTF-8, which no QString path reaches).
    bool openNative(const QByteArray &path, OpenMode mode = OpenMode::ReadWrite, SideFiles sideFiles = SideFiles::Refuse);
    // Closes the connection; false (and lastError) when SQLite could not finish cleanly.
    bool close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    SideFiles sideFiles() const { return m_sideFiles; }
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
    // The same for a file named by the bytes of its path (bound as they are; SQLite takes
    // them as the name in a database whose text is UTF-8, as every database here is).
    bool attachNative(const QByteArray &path, const QString &schema);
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
    // Removes only what SQLite may have left beside the file (journal, WAL, shared memory),
    // or whatever else is under those names (an empty folder, a FIFO, a link): before another
    // file is renamed over it. False when one of them stays.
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
        ReadOnly,    // the connection may not write (opened read-only, the file or its folder
                     // became read-only, a journal to play back on a read-only connection)
        NotRegularFile, // the file, its journal or its WAL is no regular file (notRegularFile())
        Other,
    };
    static Failure failureOf(int errorCode);
    static bool isDiskFull(int errorCode) { return failureOf(errorCode) == Failure::DiskFull; }
    // A ReadOnly failure where the file may be written but its folder may not (no journal can
    // be made beside it): the folder is what the user has to change.
    static bool isFolderReadOnly(int errorCode);

    QString lastError() const { return m_error; }
    // SQLite's extended result code of the last failure; 0 when it did not come from SQLite.
    int lastErrorCode() const { return m_errorCode; }
    // The file that was no regular file, when that was the last failure (its lastError() is
    // then "<file> 不是普通文件", the words the programs use for such a file); else empty.
    QString notRegularFile() const { return m_notRegularFile; }
    void setError(const QString &error)
    {
        m_error = error;
        m_errorCode = 0;
        m_notRegularFile.clear();
    }
    // Records SQLite's message for `code` as the last error; returns false for chaining.
    bool fail(int code, const QString &what);

private:
    // fail(), for a connection that the failure leaves closed.
    bool failOpen(int code, const QString &what);
    void applyLockWait();
    static int waitForLock(void *database, int calls);

    sqlite3 *m_db = nullptr;
    QString m_path;
    SideFiles m_sideFiles = SideFiles::Refuse;
    QString m_notRegularFile;
    QByteArray m_fileIdentity;
    QString m_error;
    int m_errorCode = 0;
    LockWait m_lockWait;
    bool m_waitingForLock = false;
};
