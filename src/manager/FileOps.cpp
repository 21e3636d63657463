#include "FileOps.h"

#include "Database.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace FileOps {

Kind kindOf(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return Kind::Missing;
    if (file.isDir())
        return Kind::Folder;
    return file.isFile() ? Kind::File : Kind::Special;
}

bool isPresent(const QString &path)
{
    return kindOf(path) == Kind::File;
}

bool resetAttributes(const QString &path, int *error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0) {
        *error = errno;
        return false;
    }
    // A link has no attributes of its own, and the file it leads to is not the folder's:
    // nothing is followed.
    if (S_ISLNK(info.st_mode))
        return true;
    if (::chmod(name.constData(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0) {
        *error = errno;
        return false;
    }
    return true;
}

bool remove(const QString &path, int *error)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        *error = errno;
        return false;
    }
    Database::removeWithSideFiles(path);
    return true;
}

} // namespace FileOps
