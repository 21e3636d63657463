#include "CaptureExchangeFile.h"
#include "CaptureProgram.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class MiniCaptureFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bytes_data()
    {
        QTest::addColumn<bool>("capture");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("capture wanted") << true << QByteArray("[DictDB]\r\nWord = []\r\n");
        QTest::newRow("capture stopped") << false << QByteArray("[DictDB]\r\nWord = [-----]\r\n");
    }
    void bytes()
    {
        QFETCH(bool, capture);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        QFile old(folder + "config.ini");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[DictDB]\r\nWord = [ねこ] and a much longer line that was there before\r\n");
        old.close();

        QVERIFY(CaptureExchangeFile::writeRequest(folder, capture));
        QCOMPARE(readBytes(folder + "config.ini"), bytes);
        // The program's own lines read as no word: a blank stands at the 17th character.
        QCOMPARE(CaptureExchangeFile::readCapturedText(folder)->left(1), QStringLiteral(" "));
    }

    void readsFromThe17thCharacter()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        QVERIFY(!CaptureExchangeFile::readCapturedText(folder)); // no file: no text at all
        QFile file(folder + "config.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[DictDB]\r\nWord =食べる]\r\n");
        file.close();
        QCOMPARE(*CaptureExchangeFile::readCapturedText(folder), QStringLiteral("食べる]\r\n"));
    }

    void unwritableFolderIsReported()
    {
        QString error;
        QVERIFY(!CaptureExchangeFile::writeRequest("/nonexistent-folder/", true, &error));
        QVERIFY(!error.isEmpty());
    }

    void captureProgramThatCannotRunIsReported_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << false;
        QTest::newRow("not executable") << true;
    }
    void captureProgramThatCannotRunIsReported()
    {
        QFETCH(bool, present);
        QTemporaryDir dir;
        if (present) {
            QFile plain(dir.filePath("GLINTCAP32"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        CaptureProgram program(dir.path() + "/");
        QString error;
        QVERIFY(!program.start(&error));
        // Named as the file it is on this system.
        QVERIFY2(error.contains("GLINTCAP32") && !error.contains(".EXE", Qt::CaseInsensitive), qPrintable(error));
        QVERIFY(!program.isRunning());
    }

    // A stand-in that notes each start with its process id and then waits, as the capture
    // program does; one of them does not end when asked to.
    void atMostOneCaptureProgramRuns_data()
    {
        QTest::addColumn<QByteArray>("beforeWaiting");
        QTest::newRow("ends when asked") << QByteArray();
        QTest::newRow("ignores the request to end") << QByteArray("trap '' TERM\n");
    }
    void atMostOneCaptureProgramRuns()
    {
        QFETCH(QByteArray, beforeWaiting);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        QFile script(folder + "GLINTCAP32");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + beforeWaiting + "echo $$ >> starts.txt\nexec sleep 300\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

        qint64 second = 0;
        {
            CaptureProgram program(folder);
            QVERIFY(program.start());
            QVERIFY(program.start()); // already running: not started again
            QTRY_COMPARE(startedIds(folder).size(), 1);
            const qint64 first = startedIds(folder).first();
            QVERIFY(program.isRunning());

            program.stop();
            QVERIFY(!program.isRunning());
            QVERIFY2(hasEnded(first), "stop() returned while the program still ran");

            QVERIFY(program.start()); // switched on again after it ended: a new copy
            QTRY_COMPARE(startedIds(folder).size(), 2);
            second = startedIds(folder).last();
            QVERIFY(second != first);
            QVERIFY(!hasEnded(second));
        }
        QVERIFY2(hasEnded(second), "the program outlived its owner");
        QCOMPARE(startedIds(folder).size(), 2);
    }

private:
    // The process ids the stand-in noted, one for each start that got as far as noting it: a
    // line counts once its end is written.
    static QList<qint64> startedIds(const QString &folder)
    {
        QFile file(folder + "starts.txt");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        lines.removeLast();
        QList<qint64> ids;
        for (const QByteArray &line : lines)
            ids.append(line.toLongLong());
        return ids;
    }

    // True once the process is gone (its owner has collected its end).
    static bool hasEnded(qint64 id) { return ::kill(pid_t(id), 0) == -1 && errno == ESRCH; }
};

YOMIRA_TEST(MiniCaptureFileTest)
#include "tst_MiniCaptureFile.moc"
