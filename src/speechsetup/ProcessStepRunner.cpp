#include "ProcessStepRunner.h"

#include <QProcess>

std::optional<int> ProcessStepRunner::RunAndWait(const QString &path)
{
    QProcess process;
    process.setProgram(path);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    if (!process.waitForStarted(-1))
        return std::nullopt;
    // A step may wait for its user as long as it likes.
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        return -1;
    return process.exitCode();
}
