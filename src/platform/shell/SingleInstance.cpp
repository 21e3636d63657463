#include "SingleInstance.h"

#include "InstanceRequest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace {

// A copy that holds the lock listens a moment later; a later start tries this often.
constexpr int RetryMs = 20;
constexpr int ConnectMs = 1000;

} // namespace

SingleInstance::SingleInstance(const QString &key, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_key(key)
    , m_folder(folder)
    , m_lock(lockPath())
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::takeConnections);
    // A program that has left its event loop answers no more: a later start finds the socket
    // gone and waits for the lock rather than for an answer while the program ends.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_server, &QLocalServer::close);
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock, so a start that takes the lock finds no socket of ours.
    m_server.close();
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

QString SingleInstance::lockPath() const
{
    return socketPath() + QLatin1String(".lock");
}

SingleInstance::Claim SingleInstance::claim()
{
    if (m_folder.isEmpty()) {
        // Two copies are better than none.
        qWarning("No runtime folder of the user's own: another copy of the program is not looked for.");
        return Claim::Running;
    }
    switch (m_lock.open()) {
    case SingleInstanceLock::Opened::Yes:
        break;
    case SingleInstanceLock::Opened::Refused:
        m_lockProblem = m_lock.problem();
        return Claim::LockRefused;
    case SingleInstanceLock::Opened::Failed:
        qWarning("%s; another copy of the program is not looked for.", qUtf8Printable(m_lock.problem()));
        return Claim::Running;
    }
    QElapsedTimer waited;
    waited.start();
    bool unanswered = false;
    for (;;) {
        switch (m_lock.take()) {
        case SingleInstanceLock::Taken::Yes:
            // A socket still there is one a killed copy left (or anything else put at its name:
            // the name is removed, never followed).
            QLocalServer::removeServer(socketPath());
            if (!m_server.listen(socketPath()))
                qWarning("Cannot answer later starts on %s: %s", qPrintable(socketPath()),
                         qPrintable(m_server.errorString()));
            return Claim::Running;
        case SingleInstanceLock::Taken::Failed:
            qWarning("%s; another copy of the program is not looked for.", qUtf8Printable(m_lock.problem()));
            return Claim::Running;
        case SingleInstanceLock::Taken::HeldByAnother:
            break;
        }
        // Asked, heard no answer, and it still holds the lock (it was not just ending).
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
    if (m_heardWhileStarting)
        QMetaObject::invokeMethod(this, &SingleInstance::activationRequested, Qt::QueuedConnection);
}

SingleInstance::Asked SingleInstance::askRunningToFront() const
{
    QLocalSocket running;
    running.connectToServer(socketPath());
    if (!running.waitForConnected(ConnectMs))
        return Asked::Refused;
    running.write(InstanceRequest::toFront(m_key));
    running.flush();
    const QByteArray expected = InstanceRequest::acknowledged(m_key);
    const QDeadlineTimer deadline(AnswerMs);
    QByteArray heard;
    while (heard.size() < expected.size() && !heard.endsWith('\n')) {
        if (running.bytesAvailable() == 0 && !running.waitForReadyRead(int(deadline.remainingTime())))
            break;
        heard += running.read(expected.size() - heard.size());
    }
    if (heard == expected)
        return Asked::Heard;
    // Closed without a word: the copy is ending, and its lock free in a moment.
    if (heard.isEmpty() && running.state() != QLocalSocket::ConnectedState)
        return Asked::Refused;
    // Silent for the whole wait (stopped, frozen, or a listener of another kind), or an answer
    // that is not a running copy's.
    return Asked::NoAnswer;
}

void SingleInstance::takeConnections()
{
    while (QLocalSocket *later = m_server.nextPendingConnection()) {
        connect(later, &QLocalSocket::disconnected, later, &QObject::deleteLater);
        connect(later, &QLocalSocket::readyRead, this, [this, later] { readRequest(later); });
        // A connection that does not ask within the wait is let go.
        QTimer::singleShot(AnswerMs, later, [later] {
            later->abort();
            later->deleteLater();
        });
        readRequest(later);
    }
}

void SingleInstance::readRequest(QLocalSocket *later)
{
    const QByteArray expected = InstanceRequest::toFront(m_key);
    const QByteArray heard = later->peek(expected.size());
    if (!expected.startsWith(heard)) {
        // Not a later start of this program: nothing is brought forward.
        later->abort();
        later->deleteLater();
        return;
    }
    if (heard.size() < expected.size())
        return; // the rest is on its way
    later->read(expected.size());
    disconnect(later, &QLocalSocket::readyRead, this, nullptr);
    // The answer is short enough to go out at once; the connection closes once it is written.
    later->write(InstanceRequest::acknowledged(m_key));
    later->disconnectFromServer();
    if (m_started)
        Q_EMIT activationRequested();
    else
        m_heardWhileStarting = true;
}
