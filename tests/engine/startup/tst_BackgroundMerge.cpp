#include "HeldDatabase.h"
#include "TestRegistry.h"
#include "dictfile/MergeFixture.h"
#include "startup/BackgroundMerge.h"

#include <QTest>
#include <QThread>
#include <QTimer>

using namespace MergeFixture;

// The start-up merge on a thread of its own: the thread that asked for it goes on handling its
// events while it runs, and hears its status there, in order.
class BackgroundMergeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Another program holds a user file: the merge waits for it (SQLite's lock wait). An event
    // of the calling thread lets it go while the merge waits, so the file is merged whole.
    void eventsRunWhileTheMergeWaits()
    {
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        const QString held = inst.dict(QStringLiteral("b.yomira"));
        QVERIFY(makeDictionary(held, 2, QStringLiteral("b")));
        HeldDatabase holder;
        QVERIFY(holder.hold(held));

        QList<MergeStatus> statuses;
        bool elsewhere = false;
        const MergeOutcome outcome = MergeInBackground(inst.folders, password(), [&](MergeStatus status) {
            statuses.append(status);
            elsewhere = elsewhere || QThread::currentThread() != thread();
            if (statuses.size() == 1)
                QTimer::singleShot(0, this, [&holder] { holder.letGo(); });
        });

        QCOMPARE(outcome.kind, MergeOutcome::Rebuilt);
        QVERIFY2(outcome.leftOut.isEmpty(), qPrintable(outcome.leftOut.value(0).reason));
        QCOMPARE(inst.mergedRows(), 5);
        QCOMPARE(statuses, (QList<MergeStatus>{MergeStatus::Merging, MergeStatus::Done}));
        QVERIFY(!elsewhere);
    }
};

YOMIRA_TEST(BackgroundMergeTest)
#include "tst_BackgroundMerge.moc"
