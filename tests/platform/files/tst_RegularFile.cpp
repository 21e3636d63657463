/*
 * Puts something other than a regular file under a name, or nothing at all, and requires both
 * OpenRegularFile and ReadRegularFile to refuse it with the row's reason. A FifoWatch spans the
 * two calls and is asked only after finish whether either waited. The second test covers the other
 * side: real files, direct or through a link, read whole, and an empty file is told apart from a
 * missing one.
 */
#include "FifoWatch.h"
#include "RegularFile.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Whatever lies under a file's name that is not a regular file is refused at once, with a
// reason naming it: a FIFO would keep a read waiting for a writer for ever.
class RegularFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyRegularFilesOpen_data()
    {
        QTest::addColumn<QString>("kind");
        // The reason names the path asked for, also when that is a link, and not what the link
        // leads to.
        QTest::addColumn<QString>("reason"); // %1: the name
        QTest::newRow("FIFO") << "fifo" << "%1 不是普通文件";
        QTest::newRow("link to a FIFO") << "link to fifo" << "%1 不是普通文件";
        QTest::newRow("folder") << "folder" << "%1 不是普通文件";
        // The device is /dev/null behind a link, so the row needs no right to make a device node.
        QTest::newRow("device") << "device" << "%1 不是普通文件";
        QTest::newRow("missing") << "missing" << "找不到文件 %1";
        QTest::newRow("link to nothing") << "dangling link" << "找不到文件 %1";
    }
    void onlyRegularFilesOpen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("odd.sys"));
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        // The FIFO is made for each row, though only two use it. "missing" matches no branch
        // below, so nothing lies at its name.
        QVERIFY(FifoWatch::putFifoAt(fifo));
        if (kind == QLatin1String("fifo"))
            QVERIFY(QFile::rename(fifo, name));
        else if (kind == QLatin1String("link to fifo"))
            QVERIFY(QFile::link(fifo, name));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(name));
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), name));
        else if (kind == QLatin1String("dangling link"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), name));

        FifoWatch watch(name);
        QString error;
        QFile file;
        QVERIFY(!OpenRegularFile(file, name, &error));
        QCOMPARE(error, reason.arg(name));
        QVERIFY(!file.isOpen());
        // Without this the second comparison could pass on the text left by the first call.
        error.clear();
        QVERIFY(!ReadRegularFile(name, &error));
        QCOMPARE(error, reason.arg(name));
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "a read waited on the FIFO");
    }

    // A regular file, also under a link, opens and reads as usual.
    void regularFilesRead()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.sys"));
        const QString linked = dir.filePath(QStringLiteral("linked.sys"));
        QFile write(real);
        QVERIFY(write.open(QIODevice::WriteOnly));
        // 100003 bytes with a marker at the tail, so a read that stops early or loses the end does
        // not compare equal.
        write.write(QByteArray(100000, 'x') + "end");
        write.close();
        QVERIFY(QFile::link(real, linked));
        for (const QString &path : {real, linked}) {
            // A failed read becomes an empty array here and fails the comparison, where
            // dereferencing an empty optional would be undefined.
            QCOMPARE(ReadRegularFile(path).value_or(QByteArray()), QByteArray(100000, 'x') + "end");
            QFile file;
            QVERIFY(OpenRegularFile(file, path));
            QCOMPARE(file.read(3), QByteArray("xxx"));
        }
        // Nothing is at this name yet, so there is no value. Once the file exists with no bytes,
        // the same read gives a value that is empty; callers can tell the two apart.
        QCOMPARE(ReadRegularFile(dir.filePath(QStringLiteral("empty"))), std::nullopt);
        QFile empty(dir.filePath(QStringLiteral("empty")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QCOMPARE(ReadRegularFile(empty.fileName()), QByteArray());
    }
};

YOMIRA_TEST(RegularFileTest)
#include "tst_RegularFile.moc"
