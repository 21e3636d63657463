#include "DictionaryFileLock.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The file, opened only to hold the lock on it. Without waiting: a FIFO under the name would
// keep the open waiting for a writer. Anything but a regular file is refused (ENODEV).
int openForLock(const QString &path)
{
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    struct stat info;
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        errno = ENODEV;
        return -1;
    }
    return fd;
}

int flockRetrying(int fd, int operation)
{
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

QString errnoText(const char *what)
{
    return QLatin1String(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

DictionaryFileLock::DictionaryFileLock(const QString &path)
{
    lock(path);
}

DictionaryFileLock::~DictionaryFileLock()
{
    release();
}

DictionaryFileLock::DictionaryFileLock(DictionaryFileLock &&other) noexcept
    : m_fd(other.m_fd)
    , m_error(std::move(other.m_error))
    , m_refusal(other.m_refusal)
{
    other.m_fd = -1;
}

DictionaryFileLock &DictionaryFileLock::operator=(DictionaryFileLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        m_error = std::move(other.m_error);
        m_refusal = other.m_refusal;
        other.m_fd = -1;
    }
    return *this;
}

bool DictionaryFileLock::lock(const QString &path)
{
    release();
    m_error.clear();
    m_refusal = Refusal::None;
    const int fd = openForLock(path);
    if (fd < 0) {
        m_error = errno == ENODEV ? QStringLiteral("not a regular file") : errnoText("cannot open the file");
        m_refusal = Refusal::CannotOpen;
        return false;
    }
    // A probe holds the file for an instant only: wait a little for it, but never hang on a
    // program that keeps it.
    int error = EWOULDBLOCK;
    for (int attempt = 0; attempt < 100 && error == EWOULDBLOCK; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (flockRetrying(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return true;
        }
        error = errno;
    }
    errno = error;
    m_error = error == EWOULDBLOCK ? QStringLiteral("the file is held by another editor")
                                   : errnoText("cannot lock the file");
    m_refusal = error == EWOULDBLOCK ? Refusal::HeldElsewhere : Refusal::CannotOpen;
    ::close(fd);
    return false;
}

void DictionaryFileLock::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd); // closing the descriptor releases the lock
    m_fd = -1;
}

bool DictionaryFileLock::isStillAt(const QString &path) const
{
    struct stat held;
    struct stat named;
    return m_fd >= 0 && ::fstat(m_fd, &held) == 0 && held.st_nlink > 0
        && ::stat(QFile::encodeName(path).constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

DictionaryFileLock::Usage DictionaryFileLock::probe(const QString &path)
{
    const int fd = openForLock(path);
    if (fd < 0)
        return errno == ENOENT ? Usage::Free : Usage::CannotTell;
    // A shared lock is granted only while nobody holds the file; probes do not stand in
    // each other's way.
    Usage usage = Usage::Free;
    if (flockRetrying(fd, LOCK_SH | LOCK_NB) != 0)
        usage = errno == EWOULDBLOCK ? Usage::InUse : Usage::CannotTell;
    ::close(fd);
    return usage;
}
