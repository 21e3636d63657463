/*
 * Opens, configures and uses one SQLite connection, and removes database files from disk.
 * openNative() is where both ways of opening meet: it closes what was open, opens through
 * RegularFileVfs, applies the settings and the lock wait, then reads the schema before it reports
 * success. Later SQL goes through execute() and scalar(), which build a Statement on the
 * connection; attaching and transactions are thin layers over execute(). failureOf() sorts
 * SQLite's codes into the kinds shown to the user. The connection is opened without SQLite's
 * mutex, so two threads must not use it at once.
 */
#include "Database.h"

#include "FileReasons.h"
#include "SqlFunctions.h"
#include "Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Names given to attach() are the program's own; still, only plain identifiers pass.
bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_')
            || (i > 0 && c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!ok)
            return false;
    }
    return true;
}

// Device and inode as text, "device:inode". stat() follows links, so two names that lead to one
// file give the same result; empty when the name leads nowhere.
QByteArray identityOf(const QByteArray &path)
{
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino));
}

// The path's bytes made absolute: a name beginning with "file:" stays a plain file name.
QByteArray absoluteNative(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    return QFile::encodeName(QDir::currentPath()) + '/' + path;
}

bool isRegularFile(const QByteArray &path)
{
    struct stat info;
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool exists(const QByteArray &path)
{
    struct stat info;
    return ::stat(path.constData(), &info) == 0;
}

} // namespace

Database::~Database()
{
    close();
}

// The message comes from the connection while m_db is set, so call this before another SQLite call
// replaces it. With m_db null, only SQLite's general text for the code is available.
bool Database::fail(int code, const QString &what)
{
    m_errorCode = code;
    if (failureOf(code) == Failure::NotRegularFile) {
        // The refusal was made on this thread, by the open or the statement that just failed.
        m_notRegularFile = QFile::decodeName(RegularFileVfs::lastRefused());
        m_error = FileReasons::notRegularFile(m_notRegularFile);
        return false;
    }
    m_notRegularFile.clear();
    QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                           : QString::fromUtf8(sqlite3_errstr(code));
    m_error = what + QStringLiteral(": ") + message;
    return false;
}

bool Database::failOpen(int code, const QString &what)
{
    // fail() has to run before close(), because it reads the message from the open connection. The
    // saved values go back afterwards, since a close that fails writes its own error over them.
    fail(code, what);
    const QString error = m_error;
    const QString notRegularFile = m_notRegularFile;
    close();
    m_error = error;
    m_errorCode = code;
    m_notRegularFile = notRegularFile;
    return false;
}

bool Database::open(const QString &path, OpenMode mode, SideFiles sideFiles)
{
    if (!openNative(QFile::encodeName(QFileInfo(path).absoluteFilePath()), mode, sideFiles))
        return false;
    // openNative() has stored the absolute path; path() is to give back the caller's own spelling.
    m_path = path;
    return true;
}

bool Database::openNative(const QByteArray &path, OpenMode mode, SideFiles sideFiles)
{
    // No global allocation statistics: their lock would serialise readers on other threads.
    // This only takes effect before SQLite's first use in the process.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(configured);
    // An earlier connection ends here, even when the new open then fails.
    close();
    setError(QString());
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    const QByteArray name = absoluteNative(path);
    // Anything else under the name (a FIFO, a folder) is refused by the file layer.
    if (mode != OpenMode::Create && !exists(name)) {
        m_error = QStringLiteral("the file does not exist");
        return false;
    }
    // Taken before SQLite opens the file, for the comparison at the end. A file that does not
    // exist yet gives an empty value, so a newly created database ends up with no identity.
    const QByteArray identityBefore = identityOf(name);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, RegularFileVfs::name(sideFiles));
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        fail(code, QStringLiteral("opening the database"));
        // m_db is not set yet, so fail() could give only the general text; the new handle has the
        // fuller message. A refused file keeps the message that names it.
        if (db && failureOf(code) != Failure::NotRegularFile)
            m_error = QStringLiteral("opening the database: ") + QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite can hand out a handle even when the open fails, and it must be released; closing
        // a null one does nothing.
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    m_path = QFile::decodeName(name);
    m_sideFiles = sideFiles;
    // failureOf() and isFolderReadOnly() need the extended codes: without them a failed read and a
    // failed write would both arrive as SQLITE_IOERR.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // Set before the first read below, which may already meet another connection's lock.
    applyLockWait();
    if (!SqlFunctions::registerAll(m_db))
        return failOpen(sqlite3_extended_errcode(m_db), QStringLiteral("opening the database"));
    // Reading the schema reads the header (and looks for a journal to play back): a file that
    // is no database fails now.
    if (!scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema")).isValid())
        return failOpen(m_errorCode, QStringLiteral("the file cannot be read as a database"));
    // The header has been read: when the name still leads to the same file as before the
    // open, that is the file this connection holds.
    const QByteArray identityAfter = identityOf(name);
    m_fileIdentity = identityBefore == identityAfter ? identityAfter : QByteArray();
    return true;
}

void Database::setLockWait(LockWait wait)
{
    m_lockWait = std::move(wait);
    applyLockWait();
}

void Database::applyLockWait()
{
    if (!m_db)
        return;
    // A connection has one busy handler, and sqlite3_busy_timeout() replaces it too, so setting an
    // empty wait brings the 5 s back. SQLite keeps the pointer to this object, which cannot be
    // copied.
    if (m_lockWait)
        sqlite3_busy_handler(m_db, &Database::waitForLock, this);
    else
        sqlite3_busy_timeout(m_db, 5000);
}

// Called by SQLite from inside a running statement. The flag covers exactly the time in
// m_lockWait, so code run by the wait can see that the connection is off limits.
int Database::waitForLock(void *database, int calls)
{
    auto *self = static_cast<Database *>(database);
    self->m_waitingForLock = true;
    const bool again = self->m_lockWait(calls);
    self->m_waitingForLock = false;
    return again ? 1 : 0;
}

// Closing a closed connection succeeds. The handle is given up whatever SQLite answers, and
// m_lockWait stays for the next open.
bool Database::close()
{
    if (!m_db)
        return true;
    const int rc = sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    m_sideFiles = SideFiles::Refuse;
    m_fileIdentity.clear();
    if (rc != SQLITE_OK) {
        m_error = QStringLiteral("closing the database: ") + QString::fromUtf8(sqlite3_errstr(rc));
        m_errorCode = rc;
        return false;
    }
    return true;
}

bool Database::isReadOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

bool Database::execute(const QString &sql, const QVariantList &values)
{
    Statement statement(*this, sql);
    if (!statement.isValid() || !statement.bindAll(values))
        return false;
    Statement::Step step;
    // Rows are stepped past unread: a statement that returns rows has finished only when it
    // reports Done.
    while ((step = statement.step()) == Statement::Step::Row) {
    }
    return step == Statement::Step::Done;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    Statement statement(*this, sql);
    if (!statement.isValid() || !statement.bindAll(values))
        return QVariant();
    switch (statement.step()) {
    case Statement::Step::Row: {
        // An invalid QVariant means failure to the callers, as in openNative(), so "SELECT NULL"
        // must give a valid one.
        const QVariant value = statement.value(0);
        // Null is a valid answer: hand it back as a null of type text.
        return value.isValid() ? value : QVariant(QMetaType::fromType<QString>());
    }
    case Statement::Step::Done:
        m_error = QStringLiteral("the query gave no row");
        return QVariant();
    case Statement::Step::Error:
        break;
    }
    return QVariant();
}

bool Database::attach(const QString &path, const QString &schema)
{
    return attachNative(QFile::encodeName(QFileInfo(path).absoluteFilePath()), schema);
}

bool Database::attachNative(const QByteArray &path, const QString &schema)
{
    // SQL cannot take a schema name as a bound value, so it is joined into the text below; this
    // check keeps spaces, quotes and semicolons out of it.
    if (!isPlainIdentifier(schema)) {
        m_error = QStringLiteral("not a schema name: ") + schema;
        return false;
    }
    const QByteArray name = absoluteNative(path);
    // On a connection opened with Create, ATTACH would make a missing file instead of failing.
    if (!isRegularFile(name)) {
        m_error = QStringLiteral("the file to attach does not exist");
        return false;
    }
    // A name that is not UTF-8 goes as its bytes, which SQLite takes as they are.
    const QVariant bound = name.isValidUtf8() ? QVariant(QString::fromUtf8(name)) : QVariant(name);
    return execute(QStringLiteral("ATTACH DATABASE ? AS ") + schema, {bound});
}

bool Database::detach(const QString &schema)
{
    if (!isPlainIdentifier(schema)) {
        m_error = QStringLiteral("not a schema name: ") + schema;
        return false;
    }
    return execute(QStringLiteral("DETACH DATABASE ") + schema);
}

bool Database::beginTransaction()
{
    // IMMEDIATE takes the write lock now, so a busy database shows here and not at the first write
    // inside the transaction.
    return execute(QStringLiteral("BEGIN IMMEDIATE"));
}

bool Database::commit()
{
    return execute(QStringLiteral("COMMIT"));
}

bool Database::rollback()
{
    return execute(QStringLiteral("ROLLBACK"));
}

namespace {

bool removeIfThere(const QString &file)
{
    // exists() follows a link, so one whose target is gone counts as missing; isSymLink() still
    // finds it. A name with nothing under it counts as removed.
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return true;
    // A folder there holds no file of the database: an empty one goes as the file layer
    // removes one (a link goes as a link).
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(file);
    return QFile::remove(file);
}

} // namespace

bool Database::removeSideFiles(const QString &path)
{
    bool removed = true;
    // The removal stands before "&& removed", so a "-journal" that stays does not keep "-wal" and
    // "-shm" from being tried.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        removed = removeIfThere(path + QLatin1String(suffix)) && removed;
    return removed;
}

bool Database::removeWithSideFiles(const QString &path)
{
    const bool file = removeIfThere(path);
    return removeSideFiles(path) && file;
}

bool Database::isFolderReadOnly(int errorCode)
{
    // Compared whole: the low byte of this code (1544) is plain SQLITE_READONLY (8), which does
    // not tell the folder from the file.
    return errorCode == SQLITE_READONLY_DIRECTORY;
}

Database::Failure Database::failureOf(int errorCode)
{
    // Codes that need their extended part come first. SQLITE_IOERR_READ is 266; cut to its low
    // byte it would be 10, SQLITE_IOERR, and count as a failed write.
    switch (errorCode) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return Failure::Unreadable;
    case RegularFileVfs::NotRegularCode:
        return Failure::NotRegularFile;
    default:
        break;
    }
    switch (errorCode & 0xff) {
    case SQLITE_OK:
        return Failure::None;
    case SQLITE_FULL:
        return Failure::DiskFull;
    case SQLITE_NOTADB:
        return Failure::NotADatabase;
    case SQLITE_CORRUPT:
        return Failure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Failure::InUse;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOMEM:
        return Failure::Unreadable;
    case SQLITE_IOERR:
        return Failure::WriteFailed;
    case SQLITE_READONLY:
        return Failure::ReadOnly;
    default:
        return Failure::Other;
    }
}

qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}
