#include "dictfile/DictionaryFileLock.h"
#include "FifoWatch.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char HolderVariable[] = "YOMIRA_TEST_HOLD_DICTIONARY_FILE";

// Started again with HolderVariable naming a file, this test executable becomes another
// program holding that file: it takes the lock, says "held" (or "refused"), and keeps the
// lock until its standard input closes. This runs before main, so none of the tests do.
const bool IsHolder = [] {
    const QByteArray path = qgetenv(HolderVariable);
    if (path.isEmpty())
        return false;
    DictionaryFileLock lock(QFile::decodeName(path));
    std::fputs(lock.isHeld() ? "held\n" : "refused\n", stdout);
    std::fflush(stdout);
    char buffer[64];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    lock.release();
    std::_Exit(0);
    return true;
}();

} // namespace

Q_DECLARE_METATYPE(DictionaryFileLock::Usage)

// A dictionary file in use: the editor holds it, the manager asks before replacing it.
class DictionaryFileLockTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    // Another program holding `path`; its answer is "held" or "refused".
    std::unique_ptr<QProcess> startHolder(const QString &path, QByteArray *answer)
    {
        auto holder = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(HolderVariable), path);
        holder->setProcessEnvironment(environment);
        holder->start(QCoreApplication::applicationFilePath(), {});
        if (!holder->waitForStarted(10000))
            return nullptr;
        while (!holder->canReadLine() && holder->waitForReadyRead(10000)) {
        }
        *answer = holder->readLine().trimmed();
        return holder;
    }

    static bool stop(QProcess &holder)
    {
        holder.closeWriteChannel();
        return holder.waitForFinished(10000) && holder.exitCode() == 0;
    }

private Q_SLOTS:
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("%1.yomira").arg(QLatin1String(QTest::currentTestFunction())));
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a dictionary file");
    }

    void inUseWhileAnotherProgramHoldsIt()
    {
        QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::Free);
        QByteArray answer;
        const std::unique_ptr<QProcess> holder = startHolder(m_path, &answer);
        QVERIFY(holder);
        QCOMPARE(answer, QByteArray("held"));
        QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::InUse);
        // The probe only asks: the holder still holds the file afterwards.
        QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::InUse);
        QVERIFY(stop(*holder));
        QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::Free);
    }

    // One holder at a time, whether the other is a program or a lock of this one; the file
    // is free again for the next once the holder lets go.
    void oneHolderAtATime()
    {
        QByteArray first;
        QByteArray second;
        const std::unique_ptr<QProcess> one = startHolder(m_path, &first);
        QVERIFY(one);
        QCOMPARE(first, QByteArray("held"));
        const std::unique_ptr<QProcess> two = startHolder(m_path, &second);
        QVERIFY(two);
        QCOMPARE(second, QByteArray("refused"));
        QVERIFY(stop(*two));
        DictionaryFileLock own(m_path);
        QVERIFY(!own.isHeld());
        QCOMPARE(own.refusal(), DictionaryFileLock::Refusal::HeldElsewhere);

        QVERIFY(stop(*one));
        QVERIFY2(own.lock(m_path), qPrintable(own.lastError()));
        QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::InUse);
        DictionaryFileLock another(m_path);
        QVERIFY(!another.isHeld());
        QCOMPARE(another.refusal(), DictionaryFileLock::Refusal::HeldElsewhere);
        own.release();
        QVERIFY(!own.isHeld());
        QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::Free);
        QVERIFY(another.lock(m_path));
    }

    // The held file is told apart from whatever its name leads to later.
    void stillAtItsName()
    {
        DictionaryFileLock lock(m_path);
        QVERIFY(lock.isStillAt(m_path));
        const QString moved = m_path + QStringLiteral(".moved");
        QVERIFY(QFile::rename(m_path, moved));
        QVERIFY(!lock.isStillAt(m_path));
        QVERIFY(lock.isStillAt(moved));
        QVERIFY(QFile::copy(moved, m_path)); // another file under the old name
        QVERIFY(!lock.isStillAt(m_path));
        QVERIFY(QFile::remove(moved));
        QVERIFY(!lock.isStillAt(moved));
    }

    void aProgramThatEndsFreesTheFile()
    {
        QByteArray answer;
        const std::unique_ptr<QProcess> holder = startHolder(m_path, &answer);
        QVERIFY(holder);
        QCOMPARE(answer, QByteArray("held"));
        holder->kill();
        QVERIFY(holder->waitForFinished(10000));
        QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::Free);
    }

    void heldUntilDestroyedOrMoved()
    {
        {
            DictionaryFileLock lock(m_path);
            QVERIFY(lock.isHeld());
            DictionaryFileLock moved = std::move(lock);
            QVERIFY(!lock.isHeld());
            QVERIFY(moved.isHeld());
            QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::InUse);
        }
        QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::Free);

        // Locking another file lets go of the first.
        const QString other = m_path + QStringLiteral(".other");
        QVERIFY(QFile::copy(m_path, other));
        DictionaryFileLock lock(m_path);
        QVERIFY(lock.lock(other));
        QCOMPARE(DictionaryFileLock::probe(m_path), DictionaryFileLock::Usage::Free);
        QCOMPARE(DictionaryFileLock::probe(other), DictionaryFileLock::Usage::InUse);
    }

    void missingFile()
    {
        const QString missing = m_dir.filePath(QStringLiteral("missing.yomira"));
        DictionaryFileLock lock(missing);
        QVERIFY(!lock.isHeld());
        QVERIFY(!lock.lastError().isEmpty());
        QCOMPARE(DictionaryFileLock::probe(missing), DictionaryFileLock::Usage::Free);
    }

    // A FIFO under a dictionary file's name (or a link to one) is no file to hold: the lock
    // and the probe say so at once instead of waiting for a writer.
    void aFifoIsNotWaitedOn()
    {
        const QString fifo = m_dir.filePath(QStringLiteral("fifo.yomira"));
        const QString link = m_dir.filePath(QStringLiteral("link.yomira"));
        QVERIFY(FifoWatch::putFifoAt(fifo));
        QVERIFY(QFile::link(fifo, link));
        for (const QString &path : {fifo, link}) {
            FifoWatch watch(fifo);
            DictionaryFileLock lock(path);
            QVERIFY(!lock.isHeld());
            QCOMPARE(lock.refusal(), DictionaryFileLock::Refusal::CannotOpen);
            QCOMPARE(DictionaryFileLock::probe(path), DictionaryFileLock::Usage::CannotTell);
            watch.finish();
            QVERIFY2(!watch.waitedOn(), "the lock waited on the FIFO");
        }
    }
};

YOMIRA_TEST(DictionaryFileLockTest)
#include "tst_DictionaryFileLock.moc"
