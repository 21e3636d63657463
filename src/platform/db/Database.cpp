#include "Database.h"

#include "SqlFunctions.h"
#include "Statement.h"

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

QByteArray identityOf(const QByteArray &path)
{
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino));
}

} // namespace

Database::~Database()
{
    close();
}

bool Database::fail(int code, const QString &what)
{
    QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                           : QString::fromUtf8(sqlite3_errstr(code));
    m_error = what + QStringLiteral(": ") + message;
    m_errorCode = code;
    return false;
}

bool Database::open(const QString &path, OpenMode mode)
{
    // No global allocation statistics: their lock would serialise readers on other threads.
    // This only takes effect before SQLite's first use in the process.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(configured);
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
    if (mode != OpenMode::Create && !QFileInfo(path).isFile()) {
        m_error = QStringLiteral("the file does not exist");
        return false;
    }
    // An absolute path: a name beginning with "file:" stays a plain file name.
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const QByteArray identityBefore = identityOf(name);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        m_error = QStringLiteral("opening the database: ")
            + QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        m_errorCode = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    m_path = path;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    applyLockWait();
    if (!SqlFunctions::registerAll(m_db)) {
        const int code = sqlite3_extended_errcode(m_db);
        fail(code, QStringLiteral("opening the database"));
        const QString error = m_error;
        close();
        m_error = error;
        m_errorCode = code;
        return false;
    }
    // Reading the schema reads the header: a file that is no database fails now.
    if (!scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema")).isValid()) {
        const QString error = QStringLiteral("the file cannot be read as a database (")
            + QString::fromUtf8(sqlite3_errmsg(m_db)) + QLatin1Char(')');
        const int code = m_errorCode;
        close();
        m_error = error;
        m_errorCode = code;
        return false;
    }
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
    if (m_lockWait)
        sqlite3_busy_handler(m_db, &Database::waitForLock, this);
    else
        sqlite3_busy_timeout(m_db, 5000);
}

int Database::waitForLock(void *database, int calls)
{
    auto *self = static_cast<Database *>(database);
    self->m_waitingForLock = true;
    const bool again = self->m_lockWait(calls);
    self->m_waitingForLock = false;
    return again ? 1 : 0;
}

bool Database::close()
{
    if (!m_db)
        return true;
    const int rc = sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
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
    if (!isPlainIdentifier(schema)) {
        m_error = QStringLiteral("not a schema name: ") + schema;
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("the file to attach does not exist");
        return false;
    }
    return execute(QStringLiteral("ATTACH DATABASE ? AS ") + schema,
                   {QFileInfo(path).absoluteFilePath()});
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
    return !(QFileInfo::exists(file) || QFileInfo(file).isSymLink()) || QFile::remove(file);
}

} // namespace

bool Database::removeSideFiles(const QString &path)
{
    bool removed = true;
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        removed = removeIfThere(path + QLatin1String(suffix)) && removed;
    return removed;
}

bool Database::removeWithSideFiles(const QString &path)
{
    const bool file = removeIfThere(path);
    return removeSideFiles(path) && file;
}

Database::Failure Database::failureOf(int errorCode)
{
    switch (errorCode) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return Failure::Unreadable;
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
