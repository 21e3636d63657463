#include "FileOps.h"

#include "Database.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace FileOps {

bool isPresent(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && !file.fileName().startsWith(QLatin1Char('.'));
}

bool resetAttributes(const QString &path, int *error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0 || ::chmod(name.constData(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0) {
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
