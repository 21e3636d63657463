#include "SingleLauncher.h"

#include <QLocalSocket>
#include <unistd.h>

namespace {

constexpr int ConnectMilliseconds = 2000;

} // namespace

SingleLauncher::SingleLauncher(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_name(serverName)
{
    // No socket options: with them the server would replace a running launcher's socket
    // instead of failing to listen. The name carries the user's id.
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *later = m_server.nextPendingConnection()) {
            later->disconnectFromServer();
            later->deleteLater();
            Q_EMIT activationRequested();
        }
    });
}

QString SingleLauncher::UserServerName()
{
    return QStringLiteral("Autovela-%1").arg(getuid());
}

bool SingleLauncher::claim()
{
    if (m_server.listen(m_name))
        return true;
    if (handOver())
        return false;
    // Nobody answers: what is left is the socket of a launcher that ended without closing it.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name) || !handOver();
}

bool SingleLauncher::handOver()
{
    QLocalSocket running;
    running.connectToServer(m_name);
    if (!running.waitForConnected(ConnectMilliseconds))
        return false;
    running.disconnectFromServer();
    return true;
}
