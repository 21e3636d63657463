#include "Database.h"
#include "FifoWatch.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

// What lies under the names of a database's file, its journal and its WAL. SQLite opens a
// journal whenever it takes a read lock and finds one, to play back a write that was cut
// short; a FIFO there would make every read wait for good. Nothing but a regular file is
// opened: beside a user's file the work is refused, naming the file; beside derived data the
// name is removed.
class DatabaseSideFilesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_made = 0;

    QString makeDatabase(int rows = 3)
    {
        const QString path = m_dir.filePath(QStringLiteral("db%1.db").arg(++m_made));
        Database db;
        if (!db.open(path, Database::OpenMode::Create) || !db.execute("CREATE TABLE t (v TEXT)")
            || !db.beginTransaction())
            return {};
        for (int i = 0; i < rows; ++i)
            db.execute("INSERT INTO t VALUES (?)", {QString(500, QLatin1Char('x'))});
        return db.commit() ? path : QString();
    }

    // A file of the user's somewhere else, which a link may point at.
    QString usersFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("notes%1.txt").arg(++m_made));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("the user's own notes") < 0)
            return {};
        return path;
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Puts `kind` under `path`: "FIFO", "folder" or "link" (to `linkTarget`).
    static bool putAt(const QString &path, const QString &kind, const QString &linkTarget = {})
    {
        if (kind == "FIFO")
            return FifoWatch::putFifoAt(path);
        if (kind == "folder")
            return QDir().mkdir(path);
        return QFile::link(linkTarget, path);
    }

    static bool isThere(const QString &path)
    {
        return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    }

    // A copy of the database at `source` caught in the middle of a write, as a program killed
    // in it leaves the file: its file already holds new pages, its journal the old ones.
    static bool copyCaughtInAWrite(const QString &source, const QString &copy)
    {
        Database db;
        if (!db.open(source) || !db.execute("PRAGMA cache_size = 5") || !db.execute("BEGIN")
            || !db.execute("UPDATE t SET v = ?", {QString(500, QLatin1Char('y'))}))
            return false;
        // The small cache spilled the new pages into the file before the commit.
        return QFile::copy(source, copy) && QFile::copy(source + "-journal", copy + "-journal")
            && bytesOf(copy).contains(QByteArray(500, 'y')) && db.rollback();
    }

private Q_SLOTS:
    void aSideNameThatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removing");
        QTest::addColumn<bool>("later"); // put there while the connection is open
        for (const char *side : {"-journal", "-wal"})
            for (const char *kind : {"FIFO", "folder", "link"})
                for (const bool removing : {false, true})
                    for (const bool later : {false, true})
                        QTest::addRow("%s %s, %s, %s", kind, side, removing ? "derived data" : "user's file",
                                      later ? "while open" : "at the open")
                            << side << kind << removing << later;
    }
    void aSideNameThatIsNoRegularFile()
    {
        QFETCH(QString, side);
        QFETCH(QString, kind);
        QFETCH(bool, removing);
        QFETCH(bool, later);
        const QString path = makeDatabase();
        const QString sideName = QFileInfo(path).canonicalFilePath() + side;
        const QString notes = usersFile();
        const auto rule = removing ? Database::SideFiles::Remove : Database::SideFiles::Refuse;

        Database db;
        FifoWatch watch(sideName);
        if (!later)
            QVERIFY(putAt(sideName, kind, notes));
        bool opened = db.open(path, Database::OpenMode::ReadWrite, rule);
        bool read = false;
        if (later && opened) {
            QVERIFY(putAt(sideName, kind, notes));
            read = db.scalar("SELECT count(*) FROM t").toInt() == 3;
        }
        const bool written = db.isOpen() && db.execute("INSERT INTO t VALUES ('z')");
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the database waited on the FIFO");
        QCOMPARE(bytesOf(notes), QByteArray("the user's own notes"));

        if (removing) {
            QVERIFY2(opened && written && (read || !later), qPrintable(db.lastError()));
            QVERIFY(!isThere(sideName));
            QCOMPARE(db.scalar("SELECT count(*) FROM t").toInt(), 4);
            return;
        }
        QVERIFY(later ? opened && !read : !opened);
        QVERIFY(!written);
        QCOMPARE(Database::failureOf(db.lastErrorCode()), Database::Failure::NotRegularFile);
        QCOMPARE(db.notRegularFile(), sideName);
        QCOMPARE(db.lastError(), sideName + " 不是普通文件");
        QVERIFY(isThere(sideName));
        // Gone again: the file works as before.
        QVERIFY(kind == "folder" ? QDir().rmdir(sideName) : QFile::remove(sideName));
        if (!opened)
            QVERIFY(db.open(path, Database::OpenMode::ReadWrite, rule));
        QVERIFY2(db.execute("INSERT INTO t VALUES ('z')"), qPrintable(db.lastError()));
        QCOMPARE(db.scalar("SELECT count(*) FROM t").toInt(), 4);
    }

    // The file itself is never removed, whatever the rule for its side names; read-only, an
    // open of a FIFO would wait for a writer.
    void aFileThatIsNoRegularFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("removing");
        const std::pair<Database::OpenMode, const char *> modes[] = {
            {Database::OpenMode::ReadOnly, "read-only"},
            {Database::OpenMode::ReadWrite, "read-write"},
            {Database::OpenMode::Create, "create"},
        };
        for (const char *kind : {"FIFO", "folder"})
            for (const auto &[mode, modeName] : modes)
                for (const bool removing : {false, true})
                    QTest::addRow("%s, %s, %s", kind, modeName, removing ? "derived data" : "user's file")
                        << kind << int(mode) << removing;
    }
    void aFileThatIsNoRegularFileIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(bool, removing);
        const QString path = m_dir.filePath(QStringLiteral("not-a-file%1.db").arg(++m_made));
        QVERIFY(putAt(path, kind));

        FifoWatch watch(path);
        Database db;
        const bool opened = db.open(path, Database::OpenMode(mode),
                                    removing ? Database::SideFiles::Remove : Database::SideFiles::Refuse);
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the open waited on the FIFO");
        QVERIFY(!opened);
        QCOMPARE(Database::failureOf(db.lastErrorCode()), Database::Failure::NotRegularFile);
        QCOMPARE(db.lastError(), path + " 不是普通文件");
        QVERIFY(isThere(path));
    }

    // A journal that is a regular file is SQLite's own business, under either rule: the
    // write it holds is played back, never thrown away.
    void aJournalOfACutShortWriteIsPlayedBack_data()
    {
        QTest::addColumn<bool>("removing");
        QTest::newRow("user's file") << false;
        QTest::newRow("derived data") << true;
    }
    void aJournalOfACutShortWriteIsPlayedBack()
    {
        QFETCH(bool, removing);
        const QString source = makeDatabase(400);
        const QString copy = m_dir.filePath(QStringLiteral("cut%1.db").arg(++m_made));
        QVERIFY(copyCaughtInAWrite(source, copy));

        Database db;
        QVERIFY2(db.open(copy, Database::OpenMode::ReadWrite,
                         removing ? Database::SideFiles::Remove : Database::SideFiles::Refuse),
                 qPrintable(db.lastError()));
        QCOMPARE(db.scalar("SELECT count(*) FROM t WHERE v = ?", {QString(500, QLatin1Char('x'))}).toInt(), 400);
        QVERIFY(!QFile::exists(copy + "-journal"));
    }

    // Removing what a killed writer left beside a file removes whatever is under those names;
    // a link goes as a link.
    void sideNamesAreRemovedWhateverTheyHold()
    {
        const QString path = makeDatabase();
        const QString notes = usersFile();
        QVERIFY(putAt(path + "-journal", "FIFO"));
        QVERIFY(putAt(path + "-wal", "folder"));
        QVERIFY(putAt(path + "-shm", "link", notes));
        QVERIFY(Database::removeSideFiles(path));
        for (const char *side : {"-journal", "-wal", "-shm"})
            QVERIFY2(!isThere(path + side), side);
        QCOMPARE(bytesOf(notes), QByteArray("the user's own notes"));
        QVERIFY(QFile::exists(path));
    }

    // A connection that may not write says so by a kind of its own, however it came to be
    // read-only.
    void aReadOnlyDatabaseIsAKindOfItsOwn_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("opened read-only") << "read-only";
        QTest::newRow("writing switched off") << "query only";
        QTest::newRow("a cut-short write to play back, read-only") << "journal";
    }
    void aReadOnlyDatabaseIsAKindOfItsOwn()
    {
        QFETCH(QString, how);
        QString path = makeDatabase(how == "journal" ? 400 : 3);
        Database db;
        bool written = false;
        if (how == "journal") {
            const QString copy = m_dir.filePath(QStringLiteral("cut%1.db").arg(++m_made));
            QVERIFY(copyCaughtInAWrite(path, copy));
            QVERIFY(!db.open(copy, Database::OpenMode::ReadOnly));
        } else {
            QVERIFY(db.open(path, how == "read-only" ? Database::OpenMode::ReadOnly : Database::OpenMode::ReadWrite));
            QVERIFY(how == "read-only" || db.execute("PRAGMA query_only = 1"));
            written = db.execute("INSERT INTO t VALUES ('z')");
        }
        QVERIFY(!written);
        QCOMPARE(Database::failureOf(db.lastErrorCode()), Database::Failure::ReadOnly);
    }
};

YOMIRA_TEST(DatabaseSideFilesTest)
#include "tst_DatabaseSideFiles.moc"
