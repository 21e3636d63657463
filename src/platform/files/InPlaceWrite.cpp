/*
 * Writes a file through a temporary neighbour and a rename, and works out separately where a link
 * leads. WriteFileInPlace checks the name, creates the neighbour, fills and syncs it, then renames
 * it; a failure after creation removes it again. The error number is saved right after the failing
 * step, because later calls may change errno. A caller that wants a link followed passes the path
 * through LinkedName first.
 */
#include "InPlaceWrite.h"

#include "FileReasons.h"
#include "OwnFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// A name for the new file beside `path` that nothing holds yet.
QString temporaryName(const QString &path)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = path + QLatin1Char('.');
    // The array's size counts the closing zero, so one is taken off: 62 letters and digits,
    // indexes 0 to 61.
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    return name;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    // write() may take only part of the bytes, so each round goes on from where the last one
    // stopped.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of nothing sets no errno; this makes it reported as a full disk.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        written += n;
    }
    return true;
}

} // namespace

bool WriteFileInPlace(const QString &path, const QByteArray &bytes, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat existing;
    // lstat looks at a link itself, not its target. If it fails, the name counts as free, and real
    // trouble with the folder shows when the new file is created.
    const bool exists = ::lstat(name.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode))
        return fail(error, FileReasons::notRegularFile(path));
    const bool replacesFile = exists && S_ISREG(existing.st_mode);
    // A file that may not be written is not replaced either.
    if (replacesFile && ::access(name.constData(), W_OK) != 0)
        return fail(error, FileReasons::writeFailure(path, errno));

    // Until it has the old file's modes, the new file is the owner's alone.
    QString temporary;
    int fd = -1;
    int number = 0;
    // Only a name already taken is worth another random try; other errors end the loop at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(path);
        fd = CreateNewFile(temporary, replacesFile ? 0600 : 0666, nullptr, &number);
        if (fd < 0 && number != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(error, FileReasons::writeFailure(path, number));
    const QByteArray temporaryBytes = QFile::encodeName(temporary);
    // The chain stops at its first failure, so errno belongs to that step. Modes and content are
    // settled before the rename, so the name does not show a half-written file.
    bool written = writeAll(fd, bytes) && (!replacesFile || ::fchmod(fd, existing.st_mode & 0777) == 0)
        && ::fsync(fd) == 0;
    number = written ? 0 : errno;
    // close() runs in either case, but its error counts only when nothing failed before it.
    if (::close(fd) != 0 && written) {
        written = false;
        number = errno;
    }
    // rename() replaces the name itself: a link there goes, what it led to stays.
    if (written && std::rename(temporaryBytes.constData(), name.constData()) == 0)
        return true;
    if (written)
        number = errno;
    ::unlink(temporaryBytes.constData());
    // A folder has appeared at the name since the first look, and rename() will not put a file
    // over it.
    if (number == EISDIR)
        return fail(error, FileReasons::notRegularFile(path));
    return fail(error, FileReasons::writeFailure(path, number));
}

QString LinkedName(const QString &path)
{
    QFileInfo file(path);
    // The limit ends a circle of links, for which the given path is returned unchanged. With a
    // leading to b and b to c, the result is c, even if c does not exist.
    for (int hops = 0; hops < 64 && file.isSymLink(); ++hops)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}
