/*
 * Takes an exclusive flock() on a file in two steps: open() opens or makes the file and checks
 * what it got, then take() tries for the lock and can be called again on the same descriptor. The
 * lock lives as long as that descriptor, which is why it stays open until the destructor.
 */
#include "SingleInstanceLock.h"

#include "FileReasons.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

SingleInstanceLock::SingleInstanceLock(const QString &path)
    : m_path(path)
{
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

SingleInstanceLock::Opened SingleInstanceLock::open()
{
    const QByteArray name = QFile::encodeName(m_path);
    // Read-only is enough to lock, and the lock is never written. Not handed on to the
    // programs this one starts: the lock stays this program's.
    m_fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        // Saved at once, because lstat() may overwrite errno.
        const int code = errno;
        struct stat standing;
        // The error code alone does not say what stands at the name; lstat() does, without
        // following a link.
        if (::lstat(name.constData(), &standing) == 0) {
            if (S_ISLNK(standing.st_mode)) {
                refuse(QStringLiteral("%1 是一个链接，不是普通文件").arg(m_path));
                return Opened::Refused;
            }
            if (!S_ISREG(standing.st_mode)) {
                refuse(FileReasons::notRegularFile(m_path));
                return Opened::Refused;
            }
        }
        m_problem = QStringLiteral("无法打开锁文件 %1：%2").arg(m_path, QString::fromLocal8Bit(std::strerror(code)));
        return Opened::Failed;
    }
    // What was opened is looked at, not the name, which may have changed meanwhile.
    struct stat opened;
    if (::fstat(m_fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        refuse(FileReasons::notRegularFile(m_path));
        return Opened::Refused;
    }
    // O_CREAT also opens a file that is already there, whoever owns it, so the owner is checked as
    // well.
    if (opened.st_uid != ::geteuid()) {
        refuse(QStringLiteral("%1 属于另一个用户").arg(m_path));
        return Opened::Refused;
    }
    return Opened::Yes;
}

SingleInstanceLock::Taken SingleInstanceLock::take()
{
    if (m_fd < 0)
        return Taken::Failed;
    // A signal can interrupt flock(), which is then tried again. With LOCK_NB a lock held
    // elsewhere comes back as EWOULDBLOCK instead of waiting.
    int result;
    do
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Taken::Yes;
    const int code = errno;
    if (code == EWOULDBLOCK)
        return Taken::HeldByAnother;
    m_problem = QStringLiteral("无法锁定 %1：%2").arg(m_path, QString::fromLocal8Bit(std::strerror(code)));
    return Taken::Failed;
}

void SingleInstanceLock::refuse(const QString &why)
{
    if (m_fd >= 0)
        ::close(m_fd);
    // With -1 here a later take() answers Failed, and the destructor does not close the descriptor
    // twice.
    m_fd = -1;
    m_problem = why;
}
