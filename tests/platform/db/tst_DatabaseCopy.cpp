#include "Database.h"
#include "DatabaseCopy.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A copy put in place of an older file must not inherit what a crash left beside that file.
class DatabaseCopyTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A file and, beside it, the journal of a write to it that never finished: SQLite plays
    // such a journal back into whatever file then carries the name, here one of the same
    // layout, as a dictionary replaced by another one is.
    QString olderFileWithHotJournal(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        Database db;
        if (!db.open(path, Database::OpenMode::Create) || !db.execute(QStringLiteral("CREATE TABLE t (v BLOB)")))
            return {};
        for (int i = 0; i < 200; ++i)
            db.execute(QStringLiteral("INSERT INTO t (v) VALUES (randomblob(600))"));
        // Unsynced journals tell their length by their size, so a copy taken mid-write is hot.
        db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
        if (!db.beginTransaction() || !db.execute(QStringLiteral("UPDATE t SET v = randomblob(600)")))
            return {};
        QFile::remove(path + QStringLiteral(".saved"));
        if (!QFile::copy(path + QStringLiteral("-journal"), path + QStringLiteral(".saved")))
            return {};
        db.rollback();
        db.close();
        return QFile::rename(path + QStringLiteral(".saved"), path + QStringLiteral("-journal")) ? path : QString();
    }

private Q_SLOTS:
    void aJournalLeftBesideTheTargetIsNotPlayedIntoTheCopy_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("backup") << int(DatabaseCopy::Method::Backup);
        QTest::newRow("file bytes") << int(DatabaseCopy::Method::FileBytes);
    }

    void aJournalLeftBesideTheTargetIsNotPlayedIntoTheCopy()
    {
        QFETCH(int, method);
        const QString target = olderFileWithHotJournal(QStringLiteral("target-%1.db").arg(method));
        QVERIFY(!target.isEmpty());

        Database source;
        QVERIFY(source.open(m_dir.filePath(QStringLiteral("source-%1.db").arg(method)), Database::OpenMode::Create));
        QVERIFY(source.execute(QStringLiteral("CREATE TABLE t (v BLOB)")));
        for (int i = 0; i < 300; ++i)
            QVERIFY(source.execute(QStringLiteral("INSERT INTO t (v) VALUES (zeroblob(600))")));

        QString error;
        QVERIFY2(DatabaseCopy::copyTo(source, target, &error, nullptr, DatabaseCopy::Method(method)), qPrintable(error));

        Database copy;
        QVERIFY(copy.open(target));
        QCOMPARE(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM t WHERE v = zeroblob(600)")).toInt(), 300);
    }
};

YOMIRA_TEST(DatabaseCopyTest)
#include "tst_DatabaseCopy.moc"
