#pragma once

#include "SingleInstanceLock.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// One running copy of a program per user (and per installation folder, when the key says so).
// The copy that runs holds a lock file (SingleInstanceLock) and answers on a local socket,
// both in a folder of the user's own (the runtime folder, which nobody else may enter: no
// other user can take the lock, answer on the socket or ask for the front). A later start asks
// the running copy to come to the front and ends. A killed copy stands in no one's way; two
// starts at one instant cannot both take the lock.
//
// The running copy acknowledges a request from its first moment, whenever its thread handles
// events, also while it starts (InstanceRequest says what either side says); a request heard
// while it starts is passed on once it is up. A copy whose thread does not handle events, a
// frozen or stopped one, does not acknowledge: after AnswerMs the later start leaves it alone
// and says so. So does a listener that does not answer as a running copy does.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        Running,      // this copy runs: from now on it answers later starts
        HandedOver,   // another copy runs and has been asked to the front
        NotAnswering, // another copy holds the lock but does not answer
        LockRefused,  // the lock's name holds no regular file of the user's own (lockProblem())
    };

    // How long a later start waits for the running copy's answer, and for a copy that holds
    // the lock to listen.
    static constexpr int AnswerMs = 5000;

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

    Claim claim();

    // Why the lock was refused: in Chinese, naming what stands in its place.
    QString lockProblem() const { return m_lockProblem; }

    // The running copy is up: a request heard while it started is passed on (from the event
    // loop), and from now on each request is passed on as it comes.
    void markStarted();

    QString socketPath() const;
    QString lockPath() const;

Q_SIGNALS:
    // A later start asked this copy to come to the front (never before markStarted()).
    void activationRequested();
    // During claim(): the copy that holds the lock does not listen (yet, or any longer); the
    // lock is tried again.
    void runningCopyNotListening();

private:
    enum class Asked { Heard, NoAnswer, Refused };
    Asked askRunningToFront() const;
    void takeConnections();
    void readRequest(QLocalSocket *later);

    QString m_key;
    QString m_folder;
    QLocalServer m_server;
    SingleInstanceLock m_lock;
    QString m_lockProblem;
    bool m_started = false;
    bool m_heardWhileStarting = false;
};
