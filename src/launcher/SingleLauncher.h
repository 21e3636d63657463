#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// One launcher per user at a time: the first one answers on a local server of the user's
// own; a later start only asks it to come to the front, and ends.
class SingleLauncher : public QObject
{
    Q_OBJECT
public:
    explicit SingleLauncher(const QString &serverName, QObject *parent = nullptr);

    // The server name of the user running this program.
    static QString UserServerName();

    // True when this is the only launcher, which from now on answers later starts. False when
    // another launcher runs: it has been asked to come to the front.
    bool claim();

Q_SIGNALS:
    // A later start asked this launcher to come to the front.
    void activationRequested();

private:
    bool handOver();

    QString m_name;
    QLocalServer m_server;
};
