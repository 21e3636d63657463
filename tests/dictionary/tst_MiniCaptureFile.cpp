#include "CaptureExchangeFile.h"
#include "CaptureProgram.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

    void atMostOneCaptureProgramRuns()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        // A stand-in that counts its starts and then waits.
        QFile script(folder + "GLINTCAP32");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho started >> starts.txt\nexec sleep 30\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

        {
            CaptureProgram program(folder);
            QVERIFY(program.start());
            QVERIFY(program.start());
            QTRY_VERIFY(QFile::exists(folder + "starts.txt"));
            QVERIFY(program.isRunning());
            program.stop();
            QVERIFY(!program.isRunning());
            QVERIFY(program.start()); // switched on again after it ended
            QTRY_COMPARE(readBytes(folder + "starts.txt"), QByteArray("started\nstarted\n"));
        } // ended with its owner
    }
};

YOMIRA_TEST(MiniCaptureFileTest)
#include "tst_MiniCaptureFile.moc"
