#include "FifoWatch.h"
#include "InPlaceWrite.h"
#include "OwnFile.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool writeBytes(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.setPermissions(permissions);
}

mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

bool isCharacterDevice(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

const QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

// The programs' own files are written in place of their name: whatever lies there is not
// opened, a link there is replaced and the file it led to (someone's own, or a device) stays
// as it was; what cannot be replaced is refused with its reason, and never waited on.
class InPlaceWriteTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // The names in the folder: after any write, no temporary file is left beside them.
    QStringList names() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); }

    void cleanup()
    {
        for (const QString &name : names()) {
            const QString entry = m_dir.filePath(name);
            if (QFileInfo(entry).isDir() && !isLink(entry))
                QDir(entry).removeRecursively();
            else
                QFile::remove(entry);
        }
    }

    // A link at the name, to a file of someone's own (also one that may not be written), to
    // nothing, or to a device: the link goes, the name holds the new content.
    void aLinkAtTheNameIsReplaced_data()
    {
        QTest::addColumn<QString>("leadsTo");
        QTest::newRow("a private file") << "private";
        QTest::newRow("a file that may only be read") << "read-only";
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("a link to a private file") << "link";
        // A device of the test's own, as /dev/null is: only the administrator makes one.
        if (::geteuid() == 0)
            QTest::newRow("a device") << "device";
    }

    void aLinkAtTheNameIsReplaced()
    {
        QFETCH(QString, leadsTo);
        const QString own = path("notes");
        QVERIFY(writeBytes(own, "my own notes\n", leadsTo == QLatin1String("read-only") ? QFile::ReadOwner : OwnerOnly));
        QString target = own;
        if (leadsTo == QLatin1String("nothing"))
            target = path("gone");
        else if (leadsTo == QLatin1String("device"))
            QVERIFY(::mknod(QFile::encodeName(target = path("null")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
        else if (leadsTo == QLatin1String("link"))
            QVERIFY(QFile::link(own, target = path("between")));
        const QString name = path("000.sys");
        QVERIFY(QFile::link(target, name));
        const mode_t ownMode = modeOf(own);

        QString error;
        QVERIFY2(WriteFileInPlace(name, "[END]\r\n", &error), qPrintable(error));
        QVERIFY(!isLink(name));
        QCOMPARE(contentOf(name), QByteArray("[END]\r\n"));
        QCOMPARE(contentOf(own), QByteArray("my own notes\n"));
        QCOMPARE(modeOf(own), ownMode);
        QVERIFY(!QFileInfo::exists(path("gone")));
        if (leadsTo == QLatin1String("device"))
            QVERIFY(isCharacterDevice(target));
        QCOMPARE(names().size(), leadsTo == QLatin1String("link") || leadsTo == QLatin1String("device") ? 3 : 2);
    }

    // A file at the name is replaced whole and keeps its modes; a new one gets the usual ones.
    void aFileIsReplacedKeepingItsModes()
    {
        const QString name = path("config.ini");
        QVERIFY(writeBytes(name, "old content that is longer", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(WriteFileInPlace(name, "new"));
        QCOMPARE(contentOf(name), QByteArray("new"));
        QCOMPARE(modeOf(name), mode_t(0640));

        const QString fresh = path("fresh.ini");
        QVERIFY(WriteFileInPlace(fresh, ""));
        QCOMPARE(contentOf(fresh), QByteArray());
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(modeOf(fresh), mode_t(0666 & ~mask));
        QCOMPARE(names(), (QStringList{QStringLiteral("config.ini"), QStringLiteral("fresh.ini")}));
    }

    // What cannot be replaced by a file is refused at once with its reason, and stays.
    void whatIsNoFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
    }

    void whatIsNoFileIsRefused()
    {
        QFETCH(QString, kind);
        const QString name = path("000.sys");
        if (kind == QLatin1String("fifo"))
            QVERIFY(FifoWatch::putFifoAt(name));
        else
            QVERIFY(QDir().mkdir(name));
        FifoWatch watch(name);
        QString error;
        QVERIFY(!WriteFileInPlace(name, "x", &error));
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the write waited on the FIFO");
        QCOMPARE(error, QStringLiteral("%1 不是普通文件").arg(name));
        QCOMPARE(names(), QStringList{QStringLiteral("000.sys")});
    }

    // A file the user chose through a link of the user's own is written where the link leads,
    // link after link, also when nothing is there yet; the links stay.
    void aChosenLinkLeadsToTheFileWritten()
    {
        const QString own = path("saved.txt");
        QVERIFY(writeBytes(own, "before", OwnerOnly));
        QVERIFY(QFile::link(own, path("second")));
        QVERIFY(QFile::link(path("second"), path("chosen.txt")));
        QCOMPARE(LinkedName(path("chosen.txt")), own);
        QVERIFY(WriteFileInPlace(LinkedName(path("chosen.txt")), "after"));
        QVERIFY(isLink(path("chosen.txt")) && isLink(path("second")));
        QCOMPARE(contentOf(own), QByteArray("after"));

        QVERIFY(QFile::link(path("later.txt"), path("ahead.txt")));
        QCOMPARE(LinkedName(path("ahead.txt")), path("later.txt"));
        QCOMPARE(LinkedName(own), own);
        QCOMPARE(LinkedName(path("none")), path("none"));
    }

    // The lock and temporary files of the programs: a link at the name is never opened
    // through. A lock file is made anew in its place; a temporary file is not made there.
    void ownFilesOpenNoLink()
    {
        const QString own = path("notes");
        QVERIFY(writeBytes(own, "mine", OwnerOnly));
        const QString lock = path("data.ymr.lock");
        QVERIFY(QFile::link(own, lock));
        QString error;
        const int fd = OpenOwnFile(lock, &error);
        QVERIFY2(fd >= 0, qPrintable(error));
        QCOMPARE(::write(fd, "r", 1), ssize_t(1));
        ::close(fd);
        QVERIFY(!isLink(lock));
        QCOMPARE(contentOf(lock), QByteArray("r"));

        const QString temporary = path("data.ymr.merging");
        for (const QString &leadsTo : {own, path("nowhere")}) {
            QFile::remove(temporary);
            QVERIFY(QFile::link(leadsTo, temporary));
            int number = 0;
            QCOMPARE(CreateNewFile(temporary, 0666, &error, &number), -1);
            QCOMPARE(number, EEXIST);
        }
        QVERIFY(!QFileInfo::exists(path("nowhere")));
        QCOMPARE(contentOf(own), QByteArray("mine"));
        QCOMPARE(modeOf(own), mode_t(0600));
    }

    // A FIFO, a folder or a device at a lock file's name is refused, and not waited on.
    void whatIsNoFileIsNoLockFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        // Only the administrator makes a device.
        if (::geteuid() == 0)
            QTest::newRow("device") << "device";
    }

    void whatIsNoFileIsNoLockFile()
    {
        QFETCH(QString, kind);
        const QString name = path("data.ymr.lock");
        if (kind == QLatin1String("fifo")) {
            QVERIFY(FifoWatch::putFifoAt(name));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(name));
        } else {
            QVERIFY(::mknod(QFile::encodeName(name).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0);
        }
        FifoWatch watch(name);
        QString error;
        QCOMPARE(OpenOwnFile(name, &error), -1);
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the open waited on the FIFO");
        QCOMPARE(error, QStringLiteral("%1 不是普通文件").arg(name));
        QCOMPARE(names(), QStringList{QStringLiteral("data.ymr.lock")});
    }
};

YOMIRA_TEST(InPlaceWriteTest)
#include "tst_InPlaceWrite.moc"
