#pragma once

#include "ShippedInstallation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Built programs of the suite in an installation of their own, as it ships, started on the
// test's X display with a runtime folder of the test's own (so their one-copy locks are the
// test's alone).
class InstalledPrograms
{
public:
    // `programs` as paths inside the installation ("Yomira", "REKALLO/REKALLO").
    bool make(const QStringList &programs)
    {
        if (!ShippedInstallation::copyTo(m_root.path()))
            return false;
        for (const QString &program : programs) {
            const QString copy = m_root.filePath(program);
            if (!QDir().mkpath(QFileInfo(copy).path())
                || !QFile::copy(QStringLiteral(YOMIRA_INSTALL_DIR "/") + program, copy)
                || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                return false;
        }
        return true;
    }

    // A file or folder of the installation, by its path inside it.
    QString filePath(const QString &relative) const { return m_root.filePath(relative); }

    void start(QProcess &process, const QString &program, const QStringList &environmentLines = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        for (const QString &line : environmentLines)
            environment.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(environment);
        process.start(m_root.filePath(program), {});
    }

    // The program, started with YOMIRA_READY_MARK=1 in its environment, has marked its first
    // screen shown (it prints the mark on stderr).
    static bool waitUntilReady(QProcess &program)
    {
        QByteArray output;
        program.waitForStarted();
        program.setReadChannel(QProcess::StandardError);
        while (!output.contains("yomira-ready-at") && program.state() == QProcess::Running
               && program.waitForReadyRead(60000))
            output += program.readAllStandardError();
        return output.contains("yomira-ready-at");
    }

    // A later start ended by itself, with 0.
    static bool endedAtOnce(QProcess &later)
    {
        return later.waitForFinished(60000) && later.exitStatus() == QProcess::NormalExit && later.exitCode() == 0;
    }

    static void end(QProcess &program)
    {
        program.kill();
        program.waitForFinished();
    }

private:
    QTemporaryDir m_root;
    QTemporaryDir m_runtime;
};
