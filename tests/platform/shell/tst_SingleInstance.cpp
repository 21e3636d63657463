#include "FakeMessageBoxes.h"
#include "FifoWatch.h"
#include "InstanceRequest.h"
#include "SingleInstance.h"
#include "SingleInstanceStart.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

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

// The lock of Key in `folder`, held by the test as a copy of the program holds it.
class HeldLock
{
public:
    explicit HeldLock(const QString &folder)
        : m_file(SingleInstance(Key, folder).lockPath())
    {
    }
    bool take() { return m_file.open(QIODevice::ReadWrite) && ::flock(m_file.handle(), LOCK_EX | LOCK_NB) == 0; }

private:
    QFile m_file;
};

// A listener on a program's socket on a thread of its own (so that a claim on the test's
// thread can wait for it): reads a line from each connection and answers `reply` (nothing when
// it is empty).
class Listener : public QThread
{
public:
    Listener(const QString &socket, const QByteArray &reply)
        : m_socket(socket)
        , m_reply(reply)
    {
    }
    ~Listener() override
    {
        quit();
        wait();
    }
    bool listen()
    {
        start();
        m_ready.acquire();
        return m_listening;
    }

private:
    void run() override
    {
        QLocalServer server;
        m_listening = server.listen(m_socket);
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&] {
            while (QLocalSocket *later = server.nextPendingConnection()) {
                QObject::connect(later, &QLocalSocket::readyRead, later, [this, later] {
                    if (later->canReadLine() && !m_reply.isEmpty()) {
                        later->readAll();
                        later->write(m_reply);
                        later->flush();
                    }
                });
            }
        });
        m_ready.release();
        exec();
    }

    QString m_socket;
    QByteArray m_reply;
    QSemaphore m_ready;
    bool m_listening = false;
};

// One copy of the test host (host/single_instance_host.cpp) and the lines it printed. Every
// wait lets the test's own events run, so a copy in the test's process answers meanwhile.
class Host
{
public:
    explicit Host(const QString &folder, const QString &mode = QString())
    {
        QStringList arguments{folder, Key};
        if (!mode.isEmpty())
            arguments << mode;
        m_process.start(QStringLiteral(SINGLE_INSTANCE_HOST), arguments);
    }
    ~Host()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGCONT);
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QStringList lines()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // What it said, but "not listening".
    QStringList outcome()
    {
        QStringList said = lines();
        said.removeAll(QStringLiteral("not listening"));
        return said;
    }
    bool waitForLine(const QString &line, int count = 1)
    {
        return QTest::qWaitFor([&] { return lines().count(line) >= count; }, EventWaits::BoundMs);
    }
    // "running" or "handed over" (what it said after a "not listening").
    QString firstLine()
    {
        if (!QTest::qWaitFor([&] { return !outcome().isEmpty(); }, EventWaits::BoundMs))
            return QString();
        return outcome().value(0);
    }
    // Ended with `line` (after at most a "not listening") and the exit code that goes with it.
    bool endedWith(const QString &line, int exitCode)
    {
        if (!QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, EventWaits::BoundMs))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == exitCode
            && outcome() == QStringList{line};
    }
    bool handedOverAndEnded() { return endedWith(QStringLiteral("handed over"), 0); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    // Written to its standard input: the folder for "-", "go" for "wait".
    void tell(const QString &line)
    {
        m_process.waitForStarted();
        m_process.write(QFile::encodeName(line) + '\n');
        m_process.waitForBytesWritten();
    }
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
    // A copy still starting acknowledges at once, and is asked to the front once it is up.
    void aCopyThatIsStartingIsHandedOverTo()
    {
        QTemporaryDir folder;
        SingleInstance first(Key, folder.path());
        QCOMPARE(first.claim(), SingleInstance::Claim::Running);
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        Host second(folder.path());
        QVERIFY(second.handedOverAndEnded());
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
        instance.markStarted();
        QSignalSpy asked(&instance, &SingleInstance::activationRequested);
        Host later(folder.path());
        QVERIFY(later.handedOverAndEnded());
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

    // How a later start ends against what holds the lock, and what it tells the user, naming
    // the program. A copy in the test's own process handles no events while the later start
    // waits on the same thread: it stands for a copy whose window's thread hangs.
    void laterStartsEnd_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("handedOverCode");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");
        const QString notAnswering = "已经在运行，但没有响应。请稍后再试；如果它一直没有响应，请结束它，然后重新启动。";
        QTest::newRow("a copy that answers") << "answering copy" << "Rekallo" << 0 << 0 << QString();
        QTest::newRow("a copy that answers, to a program with a hand-over code of its own")
            << "answering copy" << "日语语音检查" << 2 << 2 << QString();
        QTest::newRow("a copy that hangs while it starts")
            << "hung starting copy" << "Yomira" << 0 << 1 << "Yomira " + notAnswering;
        QTest::newRow("a copy that hangs once started")
            << "hung started copy" << "日语语音检查" << 2 << 1 << "日语语音检查" + notAnswering;
        QTest::newRow("a listener that answers something else")
            << "garbage listener" << "Autovela" << 0 << 1 << "Autovela " + notAnswering;
        QTest::newRow("a listener that never answers")
            << "silent listener" << "Autovela" << 0 << 1 << "Autovela " + notAnswering;
    }
    void laterStartsEnd()
    {
        QFETCH(QString, holder);
        QFETCH(QString, program);
        QFETCH(int, handedOverCode);
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        QTemporaryDir folder;
        const QString socket = SingleInstance(Key, folder.path()).socketPath();
        std::unique_ptr<Host> answering;
        std::unique_ptr<SingleInstance> hung;
        HeldLock lock(folder.path());
        std::unique_ptr<Listener> listener;
        if (holder == "answering copy") {
            answering = std::make_unique<Host>(folder.path());
            QVERIFY(answering->waitForLine("answering"));
        } else if (holder.startsWith("hung")) {
            hung = std::make_unique<SingleInstance>(Key, folder.path());
            QCOMPARE(hung->claim(), SingleInstance::Claim::Running);
            if (holder == "hung started copy")
                hung->markStarted();
        } else {
            QVERIFY(lock.take());
            listener = std::make_unique<Listener>(socket, holder == "garbage listener" ? "OK\n" : "");
            QVERIFY(listener->listen());
        }

        SingleInstance later(Key, folder.path());
        FakeMessageBoxes boxes;
        QCOMPARE(ClaimOrHandOver(later, program, boxes, handedOverCode), std::optional<int>(exitCode));
        if (told.isEmpty()) {
            QVERIFY(boxes.shown.isEmpty());
            QVERIFY(answering->waitForLine("to front"));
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

    // Whatever stands at the lock's or the socket's name is never followed nor written: a link
    // to a file of the user's leaves the file as it was. What is not a regular file of the
    // user's own is refused as the lock, saying what stands there; the socket's name is taken.
    void whatStandsAtTheNamesIsLeftAsItWas_data()
    {
        QTest::addColumn<QString>("at");   // "lock" or "socket"
        QTest::addColumn<QString>("what"); // "link", "dangling link", "folder", "fifo", "file"
        QTest::addColumn<QString>("refusal"); // empty: the copy runs
        QTest::newRow("a link at the lock to a file of the user's") << "lock" << "link" << "是一个链接，不是普通文件";
        QTest::newRow("a link at the lock to nothing") << "lock" << "dangling link" << "是一个链接，不是普通文件";
        QTest::newRow("a folder at the lock") << "lock" << "folder" << "不是普通文件";
        QTest::newRow("a FIFO at the lock") << "lock" << "fifo" << "不是普通文件";
        QTest::newRow("a lock file that holds something") << "lock" << "file" << QString();
        QTest::newRow("a link at the socket to a file of the user's") << "socket" << "link" << QString();
    }
    void whatStandsAtTheNamesIsLeftAsItWas()
    {
        QFETCH(QString, at);
        QFETCH(QString, what);
        QFETCH(QString, refusal);
        QTemporaryDir folder;
        SingleInstance instance(Key, folder.path());
        const QString name = at == "lock" ? instance.lockPath() : instance.socketPath();
        const QString notes = folder.filePath("notes.txt");
        const QByteArray kept("My own notes.\n");
        if (what == "link" || what == "file") {
            QFile file(what == "link" ? notes : name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        if (what.endsWith("link"))
            QVERIFY(QFile::link(notes, name));
        if (what == "folder")
            QVERIFY(QDir().mkdir(name));
        std::optional<FifoWatch> watch;
        if (what == "fifo") {
            QVERIFY(FifoWatch::putFifoAt(name));
            watch.emplace(name);
        }

        FakeMessageBoxes boxes;
        const std::optional<int> exitCode = ClaimOrHandOver(instance, "Yomira", boxes);
        if (watch) {
            watch->finish();
            QVERIFY2(!watch->waitedOn(), "the start waited on a FIFO");
        }
        if (refusal.isEmpty()) {
            QCOMPARE(exitCode, std::optional<int>());
            QVERIFY(boxes.shown.isEmpty());
        } else {
            QCOMPARE(exitCode, std::optional<int>(1));
            QCOMPARE(boxes.shown.size(), 1);
            QCOMPARE(boxes.shown.first().title, QString("Yomira"));
            const QString text = boxes.shown.first().text;
            QVERIFY2(text.startsWith("Yomira 无法确认自己是否已经在运行") && text.contains(name + " " + refusal)
                         && text.contains("请删除它"),
                     qPrintable(text));
        }
        if (what == "dangling link")
            QVERIFY(!QFileInfo::exists(notes));
        if (what == "link" || what == "file") {
            // Also once a later start has come and gone.
            if (refusal.isEmpty()) {
                instance.markStarted();
                Host later(folder.path());
                QVERIFY(later.handedOverAndEnded());
            }
            QFile file(what == "link" ? notes : instance.lockPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kept);
            QCOMPARE(file.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
                     QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    // Real processes from here on.
    void aSecondStartBringsTheRunningOneToFront()
    {
        QTemporaryDir folder;
        Host first(folder.path());
        QVERIFY(first.waitForLine("answering"));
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
            host->tell(folder.path());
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
        QVERIFY(killed.waitForLine("answering"));
        killed.killHard();
        QVERIFY(QFile::exists(SingleInstance(Key, folder.path()).socketPath()));
        Host next(folder.path());
        QVERIFY(next.waitForLine("answering"));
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
        HeldLock lock(folder.path());
        QVERIFY(lock.take());
        QVERIFY(leaveSocketFile(socket));
        Host later(folder.path());
        QVERIFY(later.waitForLine("not listening"));
        QLocalServer::removeServer(socket);
        Listener first(socket, InstanceRequest::acknowledged(Key));
        QVERIFY(first.listen());
        QVERIFY(later.handedOverAndEnded());
    }

    // A copy that is starting, handling events all along, acknowledges a later start at once
    // and comes to the front once it is up.
    void aStartDuringTheFirstStartIsHandedOver()
    {
        QTemporaryDir folder;
        Host first(folder.path(), "wait");
        QVERIFY(first.waitForLine("running"));
        Host second(folder.path());
        QVERIFY(second.handedOverAndEnded());
        QCOMPARE(first.lines(), QStringList{"running"});
        first.tell("go");
        QVERIFY(first.waitForLine("to front"));
        QCOMPARE(first.lines(), (QStringList{"running", "started", "answering", "to front"}));
    }

    // A copy that stops (frozen, or stopped by a signal), while it starts or once it has
    // started, does not answer: the later start says so and leaves it alone; once the copy
    // goes on, it hears the request.
    void aStoppedCopyIsToldAndLeftAlone_data()
    {
        QTest::addColumn<bool>("whileStarting");
        QTest::newRow("stopped while it starts") << true;
        QTest::newRow("stopped once started") << false;
    }
    void aStoppedCopyIsToldAndLeftAlone()
    {
        QFETCH(bool, whileStarting);
        QTemporaryDir folder;
        Host stopped(folder.path(), whileStarting ? "wait" : "");
        QVERIFY(stopped.waitForLine(whileStarting ? "running" : "answering"));
        stopped.signal(SIGSTOP);
        Host later(folder.path());
        QVERIFY(later.endedWith("not answering", 1));
        QVERIFY(stopped.isRunning());
        stopped.signal(SIGCONT);
        if (whileStarting)
            stopped.tell("go");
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
        HeldLock lock(folder.path());
        QVERIFY(lock.take());
        Host later(folder.path());
        QVERIFY(later.waitForLine("not listening"));
        QVERIFY(later.endedWith("not answering", 1));
    }
};

YOMIRA_TEST(SingleInstanceTest)
#include "tst_SingleInstance.moc"
