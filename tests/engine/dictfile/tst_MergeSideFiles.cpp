#include "FifoWatch.h"
#include "MergeFixture.h"
#include "TestRegistry.h"

#include <QTest>

using MergeFixture::Installation;

// A FIFO under the name of a journal the merge meets is never waited on. Beside the merged
// dictionary, which is derived, it goes; beside a user's dictionary file it stays, the file
// is left out for now and merges once the name is cleared.
class MergeSideFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aFifoAtTheMergedDictionarysJournal()
    {
        Installation inst;
        QVERIFY(MergeFixture::makeDictionary(inst.dict("a.yomira"), 3, "a"));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        const QString journal = inst.folders.targetPath + "-journal";
        QVERIFY(FifoWatch::putFifoAt(journal));

        FifoWatch watch(journal);
        // Cleared, it leaves the merged dictionary as the last merge wrote it.
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the merge waited on the FIFO");
        QVERIFY(!QFileInfo::exists(journal));
        QCOMPARE(inst.mergedRows(), 3);
        QVERIFY(inst.leftOut.isEmpty());
    }

    void aFifoAtAUsersFileJournal()
    {
        Installation inst;
        QVERIFY(MergeFixture::makeDictionary(inst.dict("a.yomira"), 3, "a"));
        QVERIFY(MergeFixture::makeDictionary(inst.dict("b.yomira"), 2, "b"));
        const QString journal = QFileInfo(inst.dict("b.yomira")).canonicalFilePath() + "-journal";
        QVERIFY(FifoWatch::putFifoAt(journal));

        FifoWatch watch(journal);
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the merge waited on the FIFO");
        QCOMPARE(inst.mergedRows(), 3);
        QCOMPARE(inst.leftOut.size(), 1);
        QCOMPARE(inst.leftOut.first().name, QString("b.yomira"));
        QCOMPARE(inst.leftOut.first().reason, QString("文件旁边的日志文件不是普通文件，下次启动时再合并"));
        QVERIFY(QFileInfo(journal).exists());

        // The user clears the name: the same set merges at the next start.
        QVERIFY(QFile::remove(journal));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 5);
        QVERIFY(inst.leftOut.isEmpty());
    }
};

YOMIRA_TEST(MergeSideFilesTest)
#include "tst_MergeSideFiles.moc"
