#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// One running copy of a program per user (and per installation folder, when the key says so).
// The copy that runs holds a lock file and answers on a local socket, both in a folder of the
// user's own (the runtime folder, which nobody else may enter: no other user can take the lock,
// answer on the socket or ask for the front). A later start asks the running copy to come to
// the front and ends. The lock belongs to the open file, which the system lets go however the
// program ends, so a killed copy stands in no one's way; two starts at one instant cannot both
// take it.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `key` names what there is one of (userKey, installationKey); `folder` holds the lock and
    // the socket.
    explicit SingleInstance(const QString &key, const QString &folder = runtimeFolder(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime folder ($XDG_RUNTIME_DIR, else the private one Qt makes); empty when
    // there is no folder of the user's own.
    static QString runtimeFolder();
    // One per user: the program and the user's id.
    static QString userKey(const QString &program);
    // One per user and installation: also a hash of the installation folder's canonical path,
    // so two paths to one folder name one installation.
    static QString installationKey(const QString &program, const QString &installationFolder);

    // True when this copy runs: from now on it answers later starts. False when another copy
    // runs, which has been asked to come to the front; it hears the request as soon as it
    // handles events, even when it is still starting.
    bool claim();

    QString socketPath() const;

Q_SIGNALS:
    // A later start asked this copy to come to the front.
    void activationRequested();

private:
    bool askRunningToFront() const;
    void answer();

    QString m_key;
    QString m_folder;
    QLocalServer m_server;
    int m_lock = -1;
};
