#include "OwnFile.h"

#include "FileReasons.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int failed(const QString &reason, int number, QString *error, int *errorNumber)
{
    if (error)
        *error = reason;
    if (errorNumber)
        *errorNumber = number;
    return -1;
}

int openRetrying(const char *name, int flags, int mode)
{
    int fd;
    do {
        fd = ::open(name, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

int OpenOwnFile(const QString &path, QString *error, int *errorNumber)
{
    const QByteArray name = QFile::encodeName(path);
    // A link put back at the name between the steps is removed again; a few times is plenty
    // for anything but a program doing nothing else.
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct stat found;
        if (::lstat(name.constData(), &found) == 0) {
            if (S_ISLNK(found.st_mode)) {
                if (::unlink(name.constData()) != 0 && errno != ENOENT) {
                    const int number = errno;
                    return failed(FileReasons::writeFailure(path, number), number, error, errorNumber);
                }
                continue;
            }
            // Looked at before it is opened: opening a device may do something of itself.
            if (!S_ISREG(found.st_mode))
                return failed(FileReasons::notRegularFile(path), EINVAL, error, errorNumber);
        }
        // Without waiting: a FIFO put at the name since would otherwise keep the open waiting.
        const int fd = openRetrying(name.constData(),
                                    O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0) {
            const int number = errno;
            if (number == ELOOP)
                continue;
            return failed(FileReasons::writeFailure(path, number), number, error, errorNumber);
        }
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return failed(FileReasons::notRegularFile(path), EINVAL, error, errorNumber);
        }
        return fd;
    }
    return failed(FileReasons::writeFailure(path, ELOOP), ELOOP, error, errorNumber);
}

int CreateNewFile(const QString &path, int mode, QString *error, int *errorNumber)
{
    const int fd = openRetrying(QFile::encodeName(path).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
        const int number = errno;
        return failed(FileReasons::writeFailure(path, number), number, error, errorNumber);
    }
    return fd;
}
