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
//
// The running copy answers each request as soon as it handles events. While it starts it may
// not handle events for seconds (a merge, a browser starting): a request is then kept for it
// and the later start ends without waiting. Once it has started (markStarted(), noted in the
// lock file), a copy that does not answer within AnswerMs is stopped or frozen: the later start
// leaves it alone and says so.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        Running,      // this copy runs: from now on it answers later starts
        HandedOver,   // another copy runs and has been asked to the front
        NotAnswering, // another copy holds the lock but does not answer
    };

    // How long a later start waits for a started copy's answer, and for a copy that holds the
    // lock to listen.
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

    // The running copy is up: a request heard while it started is passed on (from the event
    // loop), and from now on later starts expect an answer.
    void markStarted();

    QString socketPath() const;

Q_SIGNALS:
    // A later start asked this copy to come to the front (never before markStarted()).
    void activationRequested();
    // During claim(): the copy that holds the lock does not listen (yet, or any longer); the
    // lock is tried again.
    void runningCopyNotListening();

private:
    enum class Asked { Heard, NoAnswer, Refused };
    Asked askRunningToFront() const;
    bool runningCopyHasStarted() const;
    void writeState(char state);
    void answer();

    QString m_key;
    QString m_folder;
    QLocalServer m_server;
    int m_lock = -1;
    bool m_started = false;
    bool m_heardWhileStarting = false;
};
