#include "FileNames.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The bytes a name's text stands for: UTF-8, and each stand-in its own byte.
QByteArray bytesOf(const QString &text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = ByteStoodInFor(text[i]);
        if (byte >= 0)
            bytes += char(byte);
        else if (text[i].isHighSurrogate() && i + 1 < text.size())
            bytes += text.mid(i++, 2).toUtf8();
        else
            bytes += QString(text[i]).toUtf8();
    }
    return bytes;
}

} // namespace

// File names are bytes: a name that is not UTF-8 is listed, kept whole as text, and shown
// with the bytes that are not UTF-8 written out.
class FileNamesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namesAsTextAndShown_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("standIns"); // bytes that are not UTF-8
        QTest::newRow("ASCII") << QByteArray("a b%5B.yomira") << "a b%5B.yomira" << 0;
        QTest::newRow("UTF-8") << QByteArray("词典😀.YOMIRA") << "词典😀.YOMIRA" << 0;
        // 词典 in GBK: its middle two bytes happen to be UTF-8 (U+02B5).
        QTest::newRow("GBK") << QByteArray("\xB4\xCA\xB5\xE4.YOMIRA") << "\\xB4ʵ\\xE4.YOMIRA" << 2;
        QTest::newRow("GBK, no byte UTF-8") << QByteArray("\xBB\xB5.yomira") << "\\xBB\\xB5.yomira" << 2;
        QTest::newRow("GBK and UTF-8") << QByteArray("\xB4\xCA词") << "\\xB4\\xCA词" << 2;
        QTest::newRow("a lone continuation byte") << QByteArray("a\x80z") << "a\\x80z" << 1;
        QTest::newRow("an overlong slash") << QByteArray("\xC0\xAF") << "\\xC0\\xAF" << 2;
        QTest::newRow("an encoded surrogate") << QByteArray("\xED\xA0\x80") << "\\xED\\xA0\\x80" << 3;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << "\\xF4\\x90\\x80\\x80" << 4;
        QTest::newRow("cut short at the end") << QByteArray("x\xE8\xAF") << "x\\xE8\\xAF" << 2;
    }

    void namesAsTextAndShown()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QFETCH(int, standIns);
        const QString text = FileNameText(name);
        QCOMPARE(bytesOf(text), name);
        int found = 0;
        for (const QChar c : text)
            found += ByteStoodInFor(c) >= 0 ? 1 : 0;
        QCOMPARE(found, standIns);
        if (standIns == 0)
            QCOMPARE(text, QFile::decodeName(name));
        QCOMPARE(ShownFileName(name), shown);
    }

    void aFolderListsEveryName()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        for (const QByteArray &name : {QByteArray("\xB4\xCA\xB5\xE4.YOMIRA"), QByteArray("a.yomira")}) {
            const int fd = ::open(QByteArray(folder + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        bool ok = false;
        QList<QByteArray> names = ListFolderNames(folder, &ok);
        QVERIFY(ok);
        std::sort(names.begin(), names.end());
        QCOMPARE(names, (QList<QByteArray>{QByteArray("a.yomira"), QByteArray("\xB4\xCA\xB5\xE4.YOMIRA")}));
        ListFolderNames(QByteArray(folder + "/missing"), &ok);
        QVERIFY(!ok);
        // A name Qt cannot reach, removed by its bytes.
        QCOMPARE(::unlink(QByteArray(folder + "/\xB4\xCA\xB5\xE4.YOMIRA").constData()), 0);
    }
};

YOMIRA_TEST(FileNamesTest)
#include "tst_FileNames.moc"
