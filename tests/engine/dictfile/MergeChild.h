#pragma once

// The kill tests' child (child/merge_child.cpp) as a test runs it: started with its
// arguments, waited for where it stops itself, killed there, or waited for to the end.

#include "dictfile/DictionaryMerge.h"

#include <QProcess>
#include <QStringList>
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

class MergeChild
{
public:
    // How long a child is waited for before a test takes it as stuck: far longer than any
    // merge of the tests takes on a loaded machine.
    static constexpr int StuckMs = 240000;

    // The user a test run as root gives the child, so that what the test made read-only is
    // read-only for the child too; none (0) when there is no such user.
    static uid_t unprivilegedUser()
    {
        const passwd *nobody = ::getpwnam("nobody");
        return nobody ? nobody->pw_uid : 0;
    }

    ~MergeChild()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGKILL);
            m_process.waitForFinished(StuckMs);
        }
    }

    // Starts the child with `arguments`; as `user` when one is given (the test runs as root).
    bool start(const QStringList &arguments, uid_t user = 0)
    {
        m_process.setProgram(QStringLiteral(MERGE_CHILD));
        m_process.setArguments(arguments);
        if (user != 0) {
            const gid_t group = ::getpwuid(user)->pw_gid;
            m_process.setChildProcessModifier([user, group] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
                    ::_exit(3);
            });
        }
        m_process.start();
        return m_process.waitForStarted(StuckMs);
    }

    // Waits until the child says it has stopped at its point; false when it ended first.
    bool stopped()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(StuckMs))
                return false;
        return m_process.readLine().trimmed() == "stopped";
    }

    // Kills the child where it stopped; true when it died of it.
    bool kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        return m_process.waitForFinished(StuckMs) && m_process.exitStatus() == QProcess::CrashExit;
    }

    // Whether the child, run as `user`, can read what a merge needs (a build folder closed
    // to other users keeps it out).
    static bool reaches(uid_t user)
    {
        MergeChild probe;
        return probe.start({QStringLiteral("probe")}, user) && probe.m_process.waitForFinished(StuckMs)
            && probe.m_process.exitStatus() == QProcess::NormalExit && probe.m_process.exitCode() == 0;
    }

    // Waits for a merge without a stopping point to end; false when it did not end of itself
    // in time (it is killed when the object goes). `kind` and `error` are how the merge ended.
    bool finished(MergeOutcome::Kind *kind, QString *error)
    {
        if (!m_process.waitForFinished(StuckMs))
            return false;
        const QList<QByteArray> lines = m_process.readAllStandardOutput().split('\n');
        if (m_process.exitStatus() != QProcess::NormalExit || lines.size() < 2)
            return false;
        *kind = MergeOutcome::Kind(lines[0].toInt());
        *error = QString::fromUtf8(lines[1]);
        return true;
    }

private:
    QProcess m_process;
};
