#include "SingleInstance.h"

#include <QCoreApplication>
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

// A copy that holds the lock listens a moment later; a later start tries this often.
constexpr int RetryMs = 20;
constexpr int ConnectMs = 1000;

// What the lock file says of the copy that holds it.
constexpr char Starting = 's';
constexpr char Started = 'r';

// The running copy's answer to a request.
constexpr char Answer = '+';

} // namespace

SingleInstance::SingleInstance(const QString &key, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_key(key)
    , m_folder(folder)
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    // A program that has left its event loop answers no more: a later start finds the socket
    // gone and waits for the lock rather than for an answer while the program ends.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_server, &QLocalServer::close);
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

SingleInstance::Claim SingleInstance::claim()
{
    if (m_folder.isEmpty()) {
        // Two copies are better than none.
        qWarning("No runtime folder of the user's own: another copy of the program is not looked for.");
        return Claim::Running;
    }
    const QByteArray lockPath = QFile::encodeName(socketPath() + QLatin1String(".lock"));
    // Not handed on to the programs this one starts: the lock stays this program's.
    m_lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock < 0) {
        qWarning("Cannot open %s: %s; another copy of the program is not looked for.", lockPath.constData(),
                 strerror(errno));
        return Claim::Running;
    }
    QElapsedTimer waited;
    waited.start();
    bool unanswered = false;
    for (;;) {
        if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0) {
            // Said before the socket is up, so whoever reaches the socket reads this copy's state.
            writeState(Starting);
            // A socket still there is one a killed copy left.
            QLocalServer::removeServer(socketPath());
            if (!m_server.listen(socketPath()))
                qWarning("Cannot answer later starts on %s: %s", qPrintable(socketPath()),
                         qPrintable(m_server.errorString()));
            return Claim::Running;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            qWarning("Cannot lock %s: %s; another copy of the program is not looked for.", lockPath.constData(),
                     strerror(errno));
            return Claim::Running;
        }
        // Asked, heard nothing, and it still holds the lock (it was not just ending).
        if (unanswered)
            return Claim::NotAnswering;
        switch (askRunningToFront()) {
        case Asked::Heard:
            return Claim::HandedOver;
        case Asked::NoAnswer:
            unanswered = true;
            continue;
        case Asked::Refused:
            // The copy that holds the lock listens right after taking it; until it does, or
            // when it is just ending, the connection is refused and the lock tried again. A
            // copy stopped before it listened, or one whose queue is full, refuses for good.
            Q_EMIT runningCopyNotListening();
            if (waited.elapsed() > AnswerMs)
                return Claim::NotAnswering;
            QThread::msleep(RetryMs);
            continue;
        }
    }
}

void SingleInstance::markStarted()
{
    if (m_started)
        return;
    m_started = true;
    if (m_lock >= 0 && m_server.isListening())
        writeState(Started);
    if (m_heardWhileStarting)
        QMetaObject::invokeMethod(this, &SingleInstance::activationRequested, Qt::QueuedConnection);
}

SingleInstance::Asked SingleInstance::askRunningToFront() const
{
    // The connection is the request: it waits in the running copy's queue until it handles it.
    QLocalSocket running;
    running.connectToServer(socketPath());
    if (!running.waitForConnected(ConnectMs))
        return Asked::Refused;
    // A copy that is still starting hears the request once it handles events again.
    if (!runningCopyHasStarted())
        return Asked::Heard;
    if (running.bytesAvailable() > 0 || running.waitForReadyRead(AnswerMs))
        return Asked::Heard;
    // Closed without an answer: the copy is ending, and its lock free in a moment.
    return running.state() == QLocalSocket::ConnectedState ? Asked::NoAnswer : Asked::Refused;
}

bool SingleInstance::runningCopyHasStarted() const
{
    char state = 0;
    return ::pread(m_lock, &state, 1, 0) == 1 && state == Started;
}

void SingleInstance::writeState(char state)
{
    if (::pwrite(m_lock, &state, 1, 0) != 1 || ::ftruncate(m_lock, 1) != 0)
        qWarning("Cannot note the program's state in %s.lock: %s", qPrintable(socketPath()), strerror(errno));
}

void SingleInstance::answer()
{
    while (QLocalSocket *later = m_server.nextPendingConnection()) {
        // One byte always fits the socket's buffer: written at once, even to a later start
        // that has not waited for it.
        later->write(&Answer, 1);
        later->flush();
        later->disconnectFromServer();
        later->deleteLater();
        if (m_started)
            Q_EMIT activationRequested();
        else
            m_heardWhileStarting = true;
    }
}
