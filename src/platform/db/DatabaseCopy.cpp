#include "DatabaseCopy.h"

#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QLatin1String CopyMark(".yomira-copy-");

bool failWith(QString *error, int *errorCode, const QString &message, int code = 0)
{
    if (error)
        *error = message;
    if (errorCode)
        *errorCode = code;
    return false;
}

bool statOf(const QString &path, struct stat *info)
{
    return ::stat(QFile::encodeName(path).constData(), info) == 0;
}

// Copies that a killed run left beside the target: the target's name, the mark, six
// characters, and SQLite's side files of such a name.
void removeLeftoverCopies(const QFileInfo &target)
{
    const QDir folder = target.absoluteDir();
    const QString stem = target.fileName() + CopyMark;
    const QStringList found = folder.entryList({stem + QStringLiteral("*")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : found) {
        const QString rest = name.mid(stem.size());
        const QString unique = rest.left(6);
        const QString side = rest.mid(6);
        if (unique.size() == 6 && (side.isEmpty() || side == QLatin1String("-journal")
                                   || side == QLatin1String("-wal") || side == QLatin1String("-shm")))
            QFile::remove(folder.filePath(name));
    }
}

// An open file descriptor, closed when it goes.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// What a failed system call says, with SQLite's code for it (a full disk is SQLITE_FULL).
bool failWithErrno(QString *error, int *errorCode, const QString &what)
{
    const int number = errno;
    const int code = number == ENOSPC || number == EDQUOT ? SQLITE_FULL : SQLITE_IOERR;
    return failWith(error, errorCode, what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(number)), code);
}

// Every byte of `from` after the other, into `to` (both at their start).
bool copyBytes(int from, int to, QString *error, int *errorCode)
{
    bool kernelCopy = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t copied = -1;
        if (kernelCopy) {
            copied = ::copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
            if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernelCopy = false; // file systems that cannot: read and write
                continue;
            }
        } else {
            buffer.resize(size_t(1) << 20);
            const ssize_t read = ::read(from, buffer.data(), buffer.size());
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0) {
                copied = read;
            } else {
                for (ssize_t written = 0; written < read;) {
                    const ssize_t n = ::write(to, buffer.data() + written, size_t(read - written));
                    if (n < 0 && errno == EINTR)
                        continue;
                    if (n < 0)
                        return failWithErrno(error, errorCode, QStringLiteral("writing the copy"));
                    written += n;
                }
                copied = read;
            }
        }
        if (copied == 0)
            return true;
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0)
            return failWithErrno(error, errorCode, QStringLiteral("copying the database file"));
    }
}

// The source's file copied byte for byte into `target` under a read transaction. No value
// when this way does not apply (WAL mode, a transaction already open, a file that is not
// certainly the connection's own); the backup API copies then.
std::optional<bool> copyFileBytes(Database &source, int target, QString *error, int *errorCode)
{
    if (!sqlite3_get_autocommit(source.handle()) || source.fileIdentity().isEmpty())
        return std::nullopt;
    if (source.scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    Descriptor file;
    file.fd = ::open(QFile::encodeName(source.path()).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0
        || QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino))
            != source.fileIdentity())
        return std::nullopt; // the name leads elsewhere now

    // A reader's lock: no connection commits while it is held, so the file stays as it is.
    // Taking it also plays back what a writer that died mid-commit left in its journal.
    if (!source.execute(QStringLiteral("BEGIN")))
        return failWith(error, errorCode, source.lastError(), source.lastErrorCode());
    const bool locked = source.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema")).isValid();
    const QString lockError = source.lastError();
    const int lockCode = source.lastErrorCode();
    const bool copied = locked && copyBytes(file.fd, target, error, errorCode);
    source.execute(QStringLiteral("COMMIT"));
    if (!locked)
        return failWith(error, errorCode, lockError, lockCode);
    return copied;
}

} // namespace

namespace DatabaseCopy {

bool isSameFile(const Database &db, const QString &path)
{
    struct stat source;
    struct stat target;
    if (!db.isOpen() || !statOf(db.path(), &source) || !statOf(path, &target))
        return false;
    return source.st_dev == target.st_dev && source.st_ino == target.st_ino;
}

bool copyInto(Database &source, Database &target)
{
    if (!source.isOpen() || !target.isOpen()) {
        target.setError(QStringLiteral("the database is not open"));
        return false;
    }
    sqlite3_backup *backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup)
        return target.fail(sqlite3_extended_errcode(target.handle()), QStringLiteral("copying the database"));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        return target.fail(stepped, QStringLiteral("copying the database"));
    if (finished != SQLITE_OK)
        return target.fail(finished, QStringLiteral("copying the database"));
    return true;
}

bool copyTo(Database &source, const QString &targetPath, QString *error, int *errorCode, Method method)
{
    if (!source.isOpen())
        return failWith(error, errorCode, QStringLiteral("the database is not open"));
    const QFileInfo target(targetPath);
    if (target.fileName().isEmpty())
        return failWith(error, errorCode, QStringLiteral("no file name"));
    if (isSameFile(source, targetPath))
        return failWith(error, errorCode, QStringLiteral("the target is the database itself"));
    if (target.exists() && !target.isFile())
        return failWith(error, errorCode, QStringLiteral("the target is not a file"));

    removeLeftoverCopies(target);
    QTemporaryFile temporary(target.absoluteDir().filePath(target.fileName() + CopyMark + QStringLiteral("XXXXXX")));
    if (!temporary.open())
        return failWith(error, errorCode, temporary.errorString());
    const QString temporaryPath = temporary.fileName();

    std::optional<bool> bytesCopied;
    if (method == Method::FileBytes)
        bytesCopied = copyFileBytes(source, int(temporary.handle()), error, errorCode);
    if (bytesCopied && !*bytesCopied)
        return false;
    temporary.close();
    if (!bytesCopied) {
        Database copy;
        if (!copy.open(temporaryPath, Database::OpenMode::Create))
            return failWith(error, errorCode, copy.lastError(), copy.lastErrorCode());
        // No journal beside the copy: a failed copy is thrown away whole.
        const QVariant mode = copy.scalar(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        if (mode.toString() != QLatin1String("memory"))
            return failWith(error, errorCode, QStringLiteral("the copy cannot be written without a journal"));
        if (!copyInto(source, copy) || !copy.close())
            return failWith(error, errorCode, copy.lastError(), copy.lastErrorCode());
    }

    QFile::setPermissions(temporaryPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                             | QFile::ReadOther);
    // What a crash left beside the file being replaced belongs to that file: SQLite would
    // play such a journal back into the copy once it carries the name.
    Database::removeSideFiles(targetPath);
    // rename() replaces the target in one step; the temporary file is gone after it.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(targetPath).constData()) != 0)
        return failWith(error, errorCode, QStringLiteral("cannot rename the copy into place"));
    temporary.setAutoRemove(false);
    return true;
}

} // namespace DatabaseCopy
