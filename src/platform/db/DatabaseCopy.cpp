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

bool failWith(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

bool statOf(const QString &path, struct stat *info)
{
    return ::stat(QFile::encodeName(path).constData(), info) == 0;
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

bool copyTo(Database &source, const QString &targetPath, QString *error)
{
    if (!source.isOpen())
        return failWith(error, QStringLiteral("the database is not open"));
    const QFileInfo target(targetPath);
    if (target.fileName().isEmpty())
        return failWith(error, QStringLiteral("no file name"));
    if (isSameFile(source, targetPath))
        return failWith(error, QStringLiteral("the target is the database itself"));
    if (target.exists() && !target.isFile())
        return failWith(error, QStringLiteral("the target is not a file"));

    QTemporaryFile temporary(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open())
        return failWith(error, temporary.errorString());
    temporary.close();
    const QString temporaryPath = temporary.fileName();

    {
        Database copy;
        if (!copy.open(temporaryPath, Database::OpenMode::Create))
            return failWith(error, copy.lastError());
        sqlite3_backup *backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
        if (!backup)
            return failWith(error, QString::fromUtf8(sqlite3_errmsg(copy.handle())));
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE || finished != SQLITE_OK)
            return failWith(error, QString::fromUtf8(sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished)));
        if (!copy.close())
            return failWith(error, copy.lastError());
    }

    QFile::setPermissions(temporaryPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                             | QFile::ReadOther);
    // rename() replaces the target in one step; the temporary file is gone after it.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(targetPath).constData()) != 0)
        return failWith(error, QStringLiteral("cannot rename the copy into place"));
    temporary.setAutoRemove(false);
    return true;
}

} // namespace DatabaseCopy
