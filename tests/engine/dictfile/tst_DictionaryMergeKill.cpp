#include "MergeChild.h"
#include "MergeFixture.h"
#include "TestRegistry.h"
#include "dictfile/DictionaryFile.h"
#include "dictfile/MergeLock.h"

#include <QFileInfo>
#include <QTest>

using namespace MergeFixture;

// The merge killed for real, in a child process that stops itself at a named moment: the
// previous merged file stays whole (or absent at a first start), and the next merge gives a
// file that passes SQLite's integrity check and holds exactly the right rows, with nothing
// left beside it. And a program killed while it wrote the merged file: nothing of its
// journal reaches the file that the next merge puts in its place.
class DictionaryMergeKillTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedMergeIsMendedByTheNext_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("earlierMerge");
        for (const bool earlier : {false, true}) {
            const char *start = earlier ? "over a merge" : "first start";
            QTest::addRow("temporary file made, %s", start) << "made" << earlier;
            QTest::addRow("second file being appended, %s", start) << "appending" << earlier;
        }
    }

    void killedMergeIsMendedByTheNext()
    {
        QFETCH(QString, moment);
        QFETCH(bool, earlierMerge);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        if (earlierMerge)
            QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        const QByteArray before = fileHash(inst.folders.targetPath);
        // The second file is large, so its rows reach the disk while it is being appended.
        const int many = 20000;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("b.yomira")), many,
                               QStringLiteral("an entry long enough that the second file takes a while to append, ")));
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("c.yomira")), 2, QStringLiteral("c")));

        MergeChild child;
        QVERIFY(child.start({QStringLiteral("merge"), inst.dir.path() + QLatin1Char('/'), moment}));
        QVERIFY2(child.stopped(), "the merge ended before the moment came");
        // Its lock keeps another program's merge out while it merges, and goes with it.
        MergeLock other(inst.folders.targetPath + QStringLiteral(".lock"));
        QVERIFY(!other.lock(0));
        QCOMPARE(other.refusal(), MergeLock::Refusal::Busy);
        QVERIFY(child.kill());
        QVERIFY2(other.lock(0), qPrintable(other.error()));
        other.unlock();
        // Killed: what was in place is still there, whole.
        QCOMPARE(fileHash(inst.folders.targetPath), before);

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(integrity(inst.folders.targetPath), QStringLiteral("ok"));
        QCOMPARE(inst.mergedRows(), 3 + many + 2);
        QCOMPARE(dataFiles(inst), QStringList{QStringLiteral("data.ymr")});
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
    }

    // A program killed in the middle of writing the merged dictionary leaves its journal
    // beside it; the next merge builds the file again (the folder changed or not), and the
    // new file opens as the merge wrote it, for reading and writing as the programs open it.
    // A program that had the old file open reads the old file whole.
    void aJournalOfTheReplacedFileIsNotPlayedIntoTheNewOne_data()
    {
        QTest::addColumn<bool>("fileAdded");
        QTest::newRow("folder unchanged") << false;
        QTest::newRow("a file added") << true;
    }

    void aJournalOfTheReplacedFileIsNotPlayedIntoTheNewOne()
    {
        QFETCH(bool, fileAdded);
        Installation inst;
        const int rows = 300;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), rows,
                               QStringLiteral("an entry long enough to fill many pages of the merged file ")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        const QString target = inst.folders.targetPath;
        Database holder; // a program with the old file open
        QVERIFY(holder.open(target, Database::OpenMode::ReadOnly));

        MergeChild writer;
        QVERIFY(writer.start({QStringLiteral("write"), target}));
        QVERIFY2(writer.stopped(), "the write ended before it was in the middle");
        QVERIFY(writer.kill());
        QVERIFY(QFileInfo::exists(target + QStringLiteral("-journal")));
        if (fileAdded)
            QVERIFY(makeDictionary(inst.dict(QStringLiteral("b.yomira")), 2, QStringLiteral("b")));

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(dataFiles(inst), QStringList{QStringLiteral("data.ymr")});
        QCOMPARE(inst.statuses.first(), fileAdded ? MergeStatus::Merging : MergeStatus::Mending);
        const int merged = rows + (fileAdded ? 2 : 0);
        {
            DictionaryFile dictionary;
            QVERIFY2(dictionary.Open(target, password(), DictionaryFile::Order::Lookup), qPrintable(dictionary.lastError()));
            QCOMPARE(dictionary.records().RecordCount(), merged);
        }
        QCOMPARE(integrity(target), QStringLiteral("ok"));
        QCOMPARE(holder.scalar(QStringLiteral("SELECT count(*) FROM zhubiao")).toInt(), rows);
        QCOMPARE(holder.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
    }
};

YOMIRA_TEST(DictionaryMergeKillTest)
#include "tst_DictionaryMergeKill.moc"
