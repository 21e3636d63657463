#include "DatabaseCopy.h"

#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sqlite3.h>
#include <sys/stat.h>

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

bool copyTo(Database &source, const QString &targetPath, QString *error, int *errorCode)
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
    temporary.close();
    const QString temporaryPath = temporary.fileName();

    {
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
    // rename() replaces the target in one step; the temporary file is gone after it.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(targetPath).constData()) != 0)
        return failWith(error, errorCode, QStringLiteral("cannot rename the copy into place"));
    temporary.setAutoRemove(false);
    return true;
}

} // namespace DatabaseCopy
