#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A copy that holds the lock listens a moment later; a later start waits this long for it.
constexpr int ListenWaitMs = 5000;
constexpr int RetryMs = 20;
constexpr int ConnectMs = 1000;

} // namespace

SingleInstance::SingleInstance(const QString &key, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_key(key)
    , m_folder(folder)
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock, so a start that takes the lock finds no socket of ours.
    m_server.close();
    if (m_lock >= 0)
        ::close(m_lock);
}

QString SingleInstance::runtimeFolder()
{
    // Qt hands out the folder only when it belongs to the user and only the user may use it.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::userKey(const QString &program)
{
    return QStringLiteral("%1-%2").arg(program).arg(::getuid());
}

QString SingleInstance::installationKey(const QString &program, const QString &installationFolder)
{
    const QFileInfo folder(installationFolder);
    QString path = folder.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(folder.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256);
    return userKey(program) + QLatin1Char('-') + QString::fromLatin1(hash.toHex().left(16));
}

QString SingleInstance::socketPath() const
{
    return m_folder + QLatin1Char('/') + m_key;
}

bool SingleInstance::claim()
{
    if (m_folder.isEmpty()) {
        // Two copies are better than none.
        qWarning("No runtime folder of the user's own: another copy of the program is not looked for.");
        return true;
    }
    const QByteArray lockPath = QFile::encodeName(socketPath() + QLatin1String(".lock"));
    // Not handed on to the programs this one starts: the lock stays this program's.
    m_lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock < 0) {
        qWarning("Cannot open %s: %s; another copy of the program is not looked for.", lockPath.constData(),
                 strerror(errno));
        return true;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0) {
            // A socket still there is one a killed copy left.
            QLocalServer::removeServer(socketPath());
            if (!m_server.listen(socketPath()))
                qWarning("Cannot answer later starts on %s: %s", qPrintable(socketPath()),
                         qPrintable(m_server.errorString()));
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            qWarning("Cannot lock %s: %s; another copy of the program is not looked for.", lockPath.constData(),
                     strerror(errno));
            return true;
        }
        // The lock is held: another copy runs. It listens right after taking the lock; until it
        // does, or when it has just ended, the connection is refused and the lock tried again.
        if (askRunningToFront())
            return false;
        if (waited.elapsed() > ListenWaitMs)
            return false; // it runs, but answers nobody: one copy is still all there is
        QThread::msleep(RetryMs);
    }
}

bool SingleInstance::askRunningToFront() const
{
    // The connection is the request: it waits in the running copy's queue until it handles it.
    QLocalSocket running;
    running.connectToServer(socketPath());
    if (!running.waitForConnected(ConnectMs))
        return false;
    running.disconnectFromServer();
    return true;
}

void SingleInstance::answer()
{
    while (QLocalSocket *later = m_server.nextPendingConnection()) {
        later->disconnectFromServer();
        later->deleteLater();
        Q_EMIT activationRequested();
    }
}
