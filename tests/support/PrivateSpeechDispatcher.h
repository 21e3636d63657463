#pragma once

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>

// A speech-dispatcher of its own for a test or a benchmark: its own folder with the socket,
// the configuration and the logs; espeak-ng as its only module, symbols read as a desktop's
// daemon reads them; sound to ALSA's null device, so no sound card is needed. start() points
// this process's speech clients at it (SPEECHD_ADDRESS); the daemon ends with the object.
class PrivateSpeechDispatcher
{
public:
    ~PrivateSpeechDispatcher()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Whether this machine has speech-dispatcher at all; where it has, start() is bound to work.
    static bool isInstalled() { return !program().isEmpty(); }

    // Starts the daemon and waits until it takes connections, for up to a minute. False, with
    // the reason, when it does not.
    bool start(QString *why)
    {
        if (!isInstalled())
            return fail(why, QStringLiteral("speech-dispatcher is not installed"));
        if (!m_dir.isValid())
            return fail(why, QStringLiteral("no temporary folder"));
        const QDir dir(m_dir.path());
        if (!dir.mkpath(QStringLiteral("conf/modules")) || !dir.mkpath(QStringLiteral("log")))
            return fail(why, QStringLiteral("cannot make its folders"));
        const QString config = QStringLiteral("LogLevel 3\n"
                                              "LogDir \"%1\"\n"
                                              "DefaultModule espeak-ng\n"
                                              "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                                              "AudioOutputMethod \"alsa\"\n"
                                              "AudioALSADevice \"null\"\n"
                                              // Symbols as the daemon of a desktop reads them
                                              // (Debian's speechd.conf): by name, in the
                                              // reading's language.
                                              "SymbolsPreproc \"char\"\n"
                                              "SymbolsPreprocFile \"gender-neutral.dic\"\n"
                                              "SymbolsPreprocFile \"font-variants.dic\"\n"
                                              "SymbolsPreprocFile \"symbols.dic\"\n"
                                              "SymbolsPreprocFile \"emojis.dic\"\n"
                                              "SymbolsPreprocFile \"orca.dic\"\n"
                                              "SymbolsPreprocFile \"orca-chars.dic\"\n")
                                   .arg(logFolder());
        // The module's debug log names each text it reads and the language it reads it in.
        if (!write(dir.filePath(QStringLiteral("conf/speechd.conf")), config)
            || !write(dir.filePath(QStringLiteral("conf/modules/espeak-ng.conf")), QStringLiteral("Debug 1\n")))
            return fail(why, QStringLiteral("cannot write its configuration"));

        m_process.setProgram(program());
        m_process.setArguments({QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                                QStringLiteral("--communication-method"), QStringLiteral("unix_socket"),
                                QStringLiteral("--socket-path"), socketPath(), QStringLiteral("--config-dir"),
                                dir.filePath(QStringLiteral("conf")), QStringLiteral("--log-dir"), logFolder(),
                                QStringLiteral("--pid-file"), dir.filePath(QStringLiteral("speechd.pid"))});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // A test that is killed or aborts takes its daemon along.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // Its socket appearing in the folder, or its end, stops the wait.
        QFileSystemWatcher folder({m_dir.path()});
        QEventLoop wait;
        QObject::connect(&folder, &QFileSystemWatcher::directoryChanged, &wait, [this, &wait] {
            if (QFileInfo::exists(socketPath()))
                wait.quit();
        });
        QObject::connect(&m_process, &QProcess::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(StartMs, &wait, &QEventLoop::quit);
        m_process.start();
        if (!m_process.waitForStarted(StartMs))
            return fail(why, QStringLiteral("speech-dispatcher did not start: ") + m_process.errorString());
        if (!QFileInfo::exists(socketPath()) && m_process.state() != QProcess::NotRunning)
            wait.exec();
        if (!QFileInfo::exists(socketPath())) {
            return fail(why, QStringLiteral("speech-dispatcher did not open its socket within a minute: ")
                                 + QString::fromLocal8Bit(m_process.readAll()));
        }
        qputenv("SPEECHD_ADDRESS", address().toLocal8Bit());
        return true;
    }

    QString address() const { return QStringLiteral("unix_socket:") + socketPath(); }

    // The language the speech module was set to when it was asked to read `text`, from its
    // log; empty when it has not been asked to read it (as it stands: a symbol that the daemon
    // named or dropped makes it another text). speech-dispatcher hands full-width characters
    // on in their plain form, and puts a blank before a number's decimal point ("1 .5"), so
    // texts are compared as it passes them on.
    QString languageOf(const QString &text) const
    {
        static const QRegularExpression decimalPoint(QStringLiteral("(\\d)\\.(\\d)"));
        const QString log = moduleLog().normalized(QString::NormalizationForm_KC);
        const QString passed =
            text.normalized(QString::NormalizationForm_KC).replace(decimalPoint, QStringLiteral("\\1 .\\2"));
        const QString asked = QStringLiteral("Requested data: |<speak>") + passed + QStringLiteral("</speak>|");
        const QString setLanguage = QStringLiteral("set_language_and_voice ");
        QString language;
        bool found = false;
        const QStringList lines = log.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.contains(QStringLiteral("module_speak()")) && found)
                break;
            if (line.contains(asked))
                found = true;
            const qsizetype at = line.indexOf(setLanguage);
            if (at >= 0)
                language = line.mid(at + setLanguage.size()).section(QLatin1Char(' '), 0, 0);
        }
        return found ? language : QString();
    }

    QString moduleLog() const
    {
        QFile file(logFolder() + QStringLiteral("/espeak-ng.log"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    QString logFolder() const { return m_dir.filePath(QStringLiteral("log")); }

private:
    // As long as a daemon that is there may take to start and open its socket on a loaded
    // machine (the tests' bound on any event).
    static constexpr int StartMs = 60000;

    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")); }

    static bool fail(QString *why, const QString &reason)
    {
        if (why)
            *why = reason;
        return false;
    }

    static bool write(const QString &path, const QString &text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
    }

    QString socketPath() const { return m_dir.filePath(QStringLiteral("speechd.sock")); }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/spd-XXXXXX")}; // short: a socket path is
                                                                          // limited to 108 bytes
    QProcess m_process;
};
