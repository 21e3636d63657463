#include "MergeLock.h"

#include "OwnFile.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file open as `fd` is still the one at `name` (a holder that let go removed it,
// and the next one made a new one).
bool isStillAt(int fd, const QByteArray &name)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(held, named);
}

} // namespace

MergeLock::MergeLock(const QString &path)
    : m_path(path)
{
}

MergeLock::~MergeLock()
{
    unlock();
}

bool MergeLock::lock(int waitMs)
{
    unlock();
    m_refusal = Refusal::None;
    m_error.clear();
    const QByteArray name = QFile::encodeName(m_path);
    const QDeadlineTimer deadline(waitMs);
    // The other program's merge takes seconds: looked at again after a pause that grows.
    std::chrono::milliseconds pause(5);
    for (;;) {
        int number = 0;
        const int fd = OpenOwnFile(m_path, &m_error, &number);
        if (fd < 0) {
            m_refusal = number == EACCES || number == EPERM || number == EROFS ? Refusal::NotWritable
                                                                                 : Refusal::Other;
            return false;
        }
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked == 0 && isStillAt(fd, name)) {
            m_fd = fd;
            return true;
        }
        const int lockError = locked == 0 ? 0 : errno;
        ::close(fd);
        if (lockError != 0 && lockError != EWOULDBLOCK) {
            m_refusal = Refusal::Other;
            m_error = QStringLiteral("合并锁文件 %1 无法锁定").arg(m_path);
            return false;
        }
        if (lockError == 0)
            continue; // taken on a file that had just gone: again, on the one there now
        if (deadline.hasExpired()) {
            m_refusal = Refusal::Busy;
            m_error = QStringLiteral("另一个程序正在合并词典");
            return false;
        }
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(
            pause, std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()))));
        pause = std::min(pause * 2, std::chrono::milliseconds(200));
    }
}

void MergeLock::unlock()
{
    if (m_fd < 0)
        return;
    // Removed while still held: whoever opens the name next makes a new file, and a program
    // that had opened this one sees it gone once it gets the lock.
    const QByteArray name = QFile::encodeName(m_path);
    if (isStillAt(m_fd, name))
        ::unlink(name.constData());
    ::close(m_fd);
    m_fd = -1;
}
