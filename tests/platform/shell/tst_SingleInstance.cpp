#include "FakeMessageBoxes.h"
#include "SingleInstance.h"
#include "SingleInstanceStart.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString Key = QStringLiteral("Program-1000-0123456789abcdef");

// A socket file with nobody listening on it, as a killed program leaves it.
bool leaveSocketFile(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

// One copy of the test host (host/single_instance_host.cpp) and the lines it printed.
class Host
{
public:
    Host(const QString &folder, const QString &goFile = QString())
    {
        QStringList arguments{folder, Key};
        if (!goFile.isEmpty())
            arguments << goFile;
        m_process.start(QStringLiteral(SINGLE_INSTANCE_HOST), arguments);
    }
    ~Host()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QStringList lines()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool waitForLine(const QString &line, int count = 1)
    {
        for (int waited = 0; lines().count(line) < count && waited < 60000; waited += 20)
            m_process.waitForReadyRead(20);
        return lines().count(line) >= count;
    }
    // "running" or "handed over" (what it said after a "not listening").
    QString firstLine()
    {
        QStringList said;
        for (int waited = 0; waited < 60000; waited += 20) {
            said = lines();
            said.removeAll(QStringLiteral("not listening"));
            if (!said.isEmpty())
                break;
            m_process.waitForReadyRead(20);
        }
        return said.value(0);
    }
    // Ended with `line` (after at most a "not listening") and the exit code that goes with it.
    bool endedWith(const QString &line, int exitCode)
    {
        if (!m_process.waitForFinished(60000) || m_process.exitStatus() != QProcess::NormalExit
            || m_process.exitCode() != exitCode)
            return false;
        QStringList said = lines();
        said.removeAll(QStringLiteral("not listening"));
        return said == QStringList{line};
    }
    bool handedOverAndEnded() { return endedWith(QStringLiteral("handed over"), 0); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    // Started with the folder "-": claims once told the folder.
    void claimIn(const QString &folder)
    {
        m_process.waitForStarted();
        m_process.write(QFile::encodeName(folder) + '\n');
        m_process.waitForBytesWritten();
    }
    bool waitForStarted() { return m_process.waitForStarted(); }
    void killHard()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace

// One copy of a program per key: a later start asks the running copy to the front and ends.
class SingleInstanceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A copy still starting is not waited for: the request is kept until it is up.
    void aSecondClaimAsksTheFirstToFront()
    {
        QTemporaryDir folder;
        SingleInstance first(Key, folder.path());
        QCOMPARE(first.claim(), SingleInstance::Claim::Running);
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        SingleInstance second(Key, folder.path());
        QCOMPARE(second.claim(), SingleInstance::Claim::HandedOver);
        SingleInstance otherProgram(Key + "x", folder.path());
        QCOMPARE(otherProgram.claim(), SingleInstance::Claim::Running);
        QCoreApplication::processEvents();
        QCOMPARE(asked.size(), 0);
        first.markStarted();
        QTRY_COMPARE(asked.size(), 1);
    }

    void aSocketLeftBehindIsTakenOver()
    {
        QTemporaryDir folder;
        SingleInstance instance(Key, folder.path());
        QVERIFY(leaveSocketFile(instance.socketPath()));
        QCOMPARE(instance.claim(), SingleInstance::Claim::Running);
        QSignalSpy asked(&instance, &SingleInstance::activationRequested);
        SingleInstance later(Key, folder.path());
        QCOMPARE(later.claim(), SingleInstance::Claim::HandedOver);
        instance.markStarted();
        QTRY_COMPARE(asked.size(), 1);
    }

    void anEndedCopyMakesRoom()
    {
        QTemporaryDir folder;
        {
            SingleInstance first(Key, folder.path());
            QCOMPARE(first.claim(), SingleInstance::Claim::Running);
            first.markStarted();
        }
        SingleInstance next(Key, folder.path());
        QCOMPARE(next.claim(), SingleInstance::Claim::Running);
    }

    // How a later start ends, and what it tells the user, naming the program.
    void laterStartsEnd_data()
    {
        QTest::addColumn<bool>("firstStarted");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");
        QTest::newRow("the running copy starts") << false << "Rekallo" << 0 << QString();
        QTest::newRow("the running copy does not answer")
            << true << "Yomira" << 1 << "Yomira 已经在运行，但没有响应。请稍后再试；如果它一直没有响应，请结束它，然后重新启动。";
        QTest::newRow("a program with a Chinese name")
            << true << "日语语音检查" << 1 << "日语语音检查已经在运行，但没有响应。请稍后再试；如果它一直没有响应，请结束它，然后重新启动。";
    }
    void laterStartsEnd()
    {
        QFETCH(bool, firstStarted);
        QFETCH(QString, program);
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        QTemporaryDir folder;
        SingleInstance first(Key, folder.path());
        QCOMPARE(first.claim(), SingleInstance::Claim::Running);
        if (firstStarted)
            first.markStarted();
        SingleInstance later(Key, folder.path());
        FakeMessageBoxes boxes;
        QCOMPARE(ClaimOrHandOver(later, program, boxes), std::optional<int>(exitCode));
        if (told.isEmpty()) {
            QVERIFY(boxes.shown.isEmpty());
        } else {
            QCOMPARE(boxes.shown.size(), 1);
            QCOMPARE(boxes.shown.first().title, program);
            QCOMPARE(boxes.shown.first().text, told);
        }
        SingleInstance third(Key + "x", folder.path());
        QCOMPARE(ClaimOrHandOver(third, program, boxes), std::optional<int>());
    }

    void installationKeys()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("one") && QDir(root.path()).mkpath("two"));
        QVERIFY(QFile::link(root.filePath("one"), root.filePath("link")));
        const QString one = SingleInstance::installationKey("Yomira", root.filePath("one"));
        QVERIFY(one.startsWith(QString("Yomira-%1-").arg(::getuid())));
        QCOMPARE(SingleInstance::installationKey("Yomira", root.filePath("link") + "/"), one);
        QCOMPARE(SingleInstance::installationKey("Yomira", root.filePath("two/../one")), one);
        QVERIFY(SingleInstance::installationKey("Yomira", root.filePath("two")) != one);
        QVERIFY(SingleInstance::installationKey("Rekallo", root.filePath("one")) != one);
        QCOMPARE(SingleInstance::userKey("Autovela"), QString("Autovela-%1").arg(::getuid()));
    }

    // Real processes from here on.
    void aSecondStartBringsTheRunningOneToFront()
    {
        QTemporaryDir folder;
        Host first(folder.path());
        QVERIFY(first.waitForLine("running"));
        Host second(folder.path());
        QVERIFY(second.handedOverAndEnded());
        QVERIFY(first.waitForLine("to front"));
    }

    // Also when they all find the socket a killed copy left: only one may take its place.
    void startsAtOneInstantLeaveOneRunning()
    {
        QTemporaryDir folder;
        QVERIFY(leaveSocketFile(SingleInstance(Key, folder.path()).socketPath()));
        std::vector<std::unique_ptr<Host>> hosts;
        for (int i = 0; i < 6; ++i)
            hosts.push_back(std::make_unique<Host>("-"));
        for (const auto &host : hosts)
            host->claimIn(folder.path());
        Host *running = nullptr;
        int handedOver = 0;
        for (const auto &host : hosts) {
            if (host->firstLine() == "running") {
                QVERIFY(!running);
                running = host.get();
            } else {
                QVERIFY(host->handedOverAndEnded());
                ++handedOver;
            }
        }
        QVERIFY(running);
        QCOMPARE(handedOver, 5);
        QVERIFY(running->waitForLine("to front", 5));
    }

    void aKilledCopyStandsInNoOnesWay()
    {
        QTemporaryDir folder;
        Host killed(folder.path());
        QVERIFY(killed.waitForLine("running"));
        killed.killHard();
        QVERIFY(QFile::exists(SingleInstance(Key, folder.path()).socketPath()));
        Host next(folder.path());
        QVERIFY(next.waitForLine("running"));
        Host later(folder.path());
        QVERIFY(later.handedOverAndEnded());
        QVERIFY(next.waitForLine("to front"));
    }

    // A copy that has taken the lock and not yet put up its socket (what a start meeting
    // another one at the same instant finds) is waited for, even where a killed copy's socket
    // is still in the way: the later start hands over once the copy answers.
    void aCopyTakingItsPlaceIsWaitedFor()
    {
        QTemporaryDir folder;
        const QString socket = SingleInstance(Key, folder.path()).socketPath();
        QFile lock(socket + ".lock");
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
        QVERIFY(leaveSocketFile(socket));
        Host later(folder.path());
        QVERIFY(later.waitForLine("not listening"));
        QLocalServer::removeServer(socket);
        QLocalServer first;
        QVERIFY(first.listen(socket));
        QCOMPARE(later.firstLine(), QString("handed over"));
        QVERIFY(later.handedOverAndEnded());
        QVERIFY(first.hasPendingConnections() || first.waitForNewConnection(EventWaits::BoundMs));
    }

    // A copy that is still starting (handling no events) hears the request once it is up.
    void aStartDuringTheFirstStartIsNotLost()
    {
        QTemporaryDir folder;
        const QString go = folder.filePath("go");
        Host first(folder.path(), go);
        QVERIFY(first.waitForLine("running"));
        Host second(folder.path());
        QVERIFY(second.handedOverAndEnded());
        QCOMPARE(first.lines(), QStringList{"running"});
        QFile(go).open(QIODevice::WriteOnly);
        QVERIFY(first.waitForLine("to front"));
        QCOMPARE(first.lines(), (QStringList{"running", "started", "answering", "to front"}));
    }

    // A copy that has started and then stopped (frozen, or stopped by a signal) does not
    // answer: the later start says so and leaves it alone; once it goes on, it hears the request.
    void aStoppedCopyIsToldAndLeftAlone()
    {
        QTemporaryDir folder;
        Host stopped(folder.path());
        QVERIFY(stopped.waitForLine("answering"));
        stopped.signal(SIGSTOP);
        Host later(folder.path());
        QVERIFY(later.endedWith("not answering", 1));
        QVERIFY(stopped.isRunning());
        stopped.signal(SIGCONT);
        QVERIFY(stopped.waitForLine("to front"));
        Host next(folder.path());
        QVERIFY(next.handedOverAndEnded());
        QVERIFY(stopped.waitForLine("to front", 2));
    }

    // A copy that took the lock but never listens (stopped before it could, or with its queue
    // full) does not answer either.
    void aCopyThatNeverListensIsTold()
    {
        QTemporaryDir folder;
        QFile lock(SingleInstance(Key, folder.path()).socketPath() + ".lock");
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
        Host later(folder.path());
        QVERIFY(later.waitForLine("not listening"));
        QVERIFY(later.endedWith("not answering", 1));
    }
};

YOMIRA_TEST(SingleInstanceTest)
#include "tst_SingleInstance.moc"
