#include "RegularFile.h"

#include "FileReasons.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why `path` could not be opened for reading (`code`: the system's error number, 0 when
// there is none to tell).
QString openFailure(const QString &path, int code)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("找不到文件 %1").arg(path);
    case EACCES:
    case EPERM:
        return QStringLiteral("文件 %1 不允许读取").arg(path);
    default:
        break;
    }
    return QStringLiteral("文件 %1 无法读取").arg(path);
}

} // namespace

bool OpenRegularFile(QFile &file, const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = openFailure(path, errno);
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error)
            *error = FileReasons::notRegularFile(path);
        return false;
    }
    // A regular file: reads go as usual from here on.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = openFailure(path, 0);
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadRegularFile(const QString &path, QString *error)
{
    QFile file;
    if (!OpenRegularFile(file, path, error))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = openFailure(path, 0);
        return std::nullopt;
    }
    return bytes;
}
