#include "FifoWatch.h"
#include "TestRegistry.h"
#include "text/TextFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TextFilesTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    void gbkBytesDecodeWhateverTheLocale()
    {
        // "日语" in GBK.
        writeBytes(path("gbk.sys"), QByteArray("\xC8\xD5\xD3\xEF"));
        QCOMPARE(ReadTemplateFile(path("gbk.sys")), QStringLiteral("日语"));
        QCOMPARE(ReadTextFile(path("gbk.sys"), TextEncoding::Gbk).value(), QStringLiteral("日语"));
        // The system code page is UTF-8: the same bytes are not read as those characters.
        QVERIFY(ReadTextFile(path("gbk.sys")).value() != QStringLiteral("日语"));
    }

    void shippedGbkPageDecodes()
    {
        // The build converts the character tables to GBK; decoding gives the UTF-8 source back.
        const QString shipped = ReadTemplateFile(QStringLiteral(YOMIRA_INSTALL_DIR "/sys/413.sys"));
        QFile source(QStringLiteral(YOMIRA_SOURCE_DIR "/installation/sys/413.sys"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY(!shipped.isEmpty());
        QCOMPARE(shipped, QString::fromUtf8(source.readAll()));
    }

    void missingAndEmptyFiles()
    {
        QCOMPARE(ReadTemplateFile(path("missing.sys")), QString());
        QString error;
        QVERIFY(!ReadTextFile(path("missing.sys"), TextEncoding::SystemCodePage, &error));
        QCOMPARE(error, QStringLiteral("找不到文件 ") + path("missing.sys"));

        writeBytes(path("empty.txt"), QByteArray());
        QCOMPARE(ReadTemplateFile(path("empty.txt")), QString());
        QCOMPARE(ReadTextFile(path("empty.txt")).value(), QString());
    }

    // A FIFO under a file's name is refused at once, with the reason naming it.
    void aFifoIsNotWaitedOn()
    {
        const QString fifo = path("fifo.sys");
        QVERIFY(FifoWatch::putFifoAt(fifo));
        FifoWatch watch(fifo);
        QString error;
        QVERIFY(!ReadTextFile(fifo, TextEncoding::Gbk, &error));
        QCOMPARE(error, fifo + QStringLiteral(" 不是普通文件"));
        QCOMPARE(ReadTemplateFile(fifo), QString());
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "a read waited on the FIFO");
    }

    void writeAddsCrLfAndReadsBack()
    {
        QVERIFY(WriteTextFile(path("abc.txt"), QStringLiteral("abc")));
        QCOMPARE(readBytes(path("abc.txt")), QByteArray("abc\r\n"));
        QCOMPARE(ReadTextFile(path("abc.txt")).value(), QStringLiteral("abc\r\n"));

        QVERIFY(WriteTextFile(path("utf8.txt"), QStringLiteral("食べる\n[END]")));
        QCOMPARE(readBytes(path("utf8.txt")), QStringLiteral("食べる\n[END]\r\n").toUtf8());
    }

    void byteOrderMarkIsPlainText_data()
    {
        // A signature file or capture exchange file that an editor saved with a mark.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("signature file") << QByteArray("\xEF\xBB\xBF" "123a.yomira[END]")
                                        << QStringLiteral("\uFEFF123a.yomira[END]");
        QTest::newRow("exchange file") << QByteArray("\xEF\xBB\xBF[DictDB]\r\nWord = [水]\r\n")
                                       << QStringLiteral("\uFEFF[DictDB]\r\nWord = [水]\r\n");
        QTest::newRow("a mark inside stays too") << QByteArray("a\xEF\xBB\xBF" "b") << QStringLiteral("a\uFEFFb");
    }
    void byteOrderMarkIsPlainText()
    {
        // Files are plain byte streams: a mark is read as the character it is, not removed.
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        writeBytes(path("marked.txt"), bytes);
        QCOMPARE(ReadTextFile(path("marked.txt")).value(), text);
        // Written back, it is the same bytes again, and a text without one gets no mark.
        QVERIFY(WriteTextFile(path("again.txt"), text));
        QCOMPARE(readBytes(path("again.txt")), bytes + "\r\n");
        QVERIFY(WriteTextFile(path("plain.txt"), QStringLiteral("水")));
        QVERIFY(!readBytes(path("plain.txt")).startsWith("\xEF\xBB\xBF"));
    }

    void failedWriteLeavesOldFileWhole()
    {
        writeBytes(path("keep.txt"), QByteArray("old contents"));

        // A file-size limit makes the write fail as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        QString error;
        const bool written = WriteTextFile(path("keep.txt"), QString(4096, QLatin1Char('x')), &error);
        setrlimit(RLIMIT_FSIZE, &saved);

        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(path("keep.txt")), QByteArray("old contents"));

        QVERIFY(!WriteTextFile(path("no-such-folder/x.txt"), QStringLiteral("x"), &error));
        QCOMPARE(error, QStringLiteral("文件夹 %1 不存在").arg(path("no-such-folder")));
    }
};

YOMIRA_TEST(TextFilesTest)
#include "tst_TextFiles.moc"
