/*
 * Checks an address, then hands it to the desktop. openUrlOrTell() prefers running xdg-open
 * itself, because its exit code reveals a late failure, and otherwise falls back on openUrl() and
 * its immediate answer.
 */
#include "DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

std::optional<QUrl> validUrl(const QString &address)
{
    // A relative address such as "help/index.html" can be a valid QUrl, so the scheme is checked
    // as well.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

bool DesktopUrlOpener::openUrl(const QString &address)
{
    const std::optional<QUrl> url = validUrl(address);
    return url && QDesktopServices::openUrl(*url);
}

void DesktopUrlOpener::openUrlOrTell(const QString &address, QObject *context, std::function<void()> notOpened)
{
    const std::optional<QUrl> url = validUrl(address);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!url || opener.isEmpty()) {
        if (!openUrl(address) && notOpened)
            notOpened();
        return;
    }
    // A null QPointer alone cannot tell a context that was never given from one that has since
    // been destroyed.
    const bool bound = context != nullptr;
    const QPointer<QObject> alive(context);
    const auto giveUp = [bound, alive, notOpened] {
        if (notOpened && (!bound || alive))
            notOpened();
    };
    // The program xdg-open starts may run as long as xdg-open itself, and outlive this
    // program: the process is never killed, it goes when it has ended.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url->toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, giveUp](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0)
                             giveUp();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, giveUp](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished(), which reports them. A failed
        // start never emits finished(), so cleanup and report happen here, and notOpened runs once
        // at most.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        giveUp();
    });
    process->start();
}
