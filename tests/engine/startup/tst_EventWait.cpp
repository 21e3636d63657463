#include "TestRegistry.h"
#include "startup/EventWait.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <ctime>

namespace {

// Processor time this thread has used, in milliseconds.
qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

// A wait of the window's thread sleeps until its event comes: it ends on the event, or at its
// bound, having used the processor for a small part of the time it waited.
class EventWaitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sleepsUntilItsEventOrItsBound_data()
    {
        QTest::addColumn<int>("eventAfterMs"); // the awaited change; -1: never
        QTest::addColumn<int>("boundMs");
        QTest::addColumn<bool>("done");
        QTest::newRow("the event comes") << 1000 << EventWaits::BoundMs << true;
        QTest::newRow("the bound comes first") << -1 << 1000 << false;
    }
    void sleepsUntilItsEventOrItsBound()
    {
        QFETCH(int, eventAfterMs);
        QFETCH(int, boundMs);
        QFETCH(bool, done);
        bool changed = false;
        QTimer event;
        event.setSingleShot(true);
        connect(&event, &QTimer::timeout, this, [&changed] { changed = true; });
        if (eventAfterMs >= 0)
            event.start(eventAfterMs);

        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = threadCpuMs();
        QCOMPARE(WaitForEvents([&changed] { return changed; }, boundMs), done);
        const qint64 waited = wall.elapsed();
        const qint64 cpu = threadCpuMs() - cpuBefore;

        // Neither sooner than what it waits for nor long after it (the bound of a test is long).
        QVERIFY2(waited >= 900, qPrintable(QString::number(waited)));
        QVERIFY2(waited < EventWaits::BoundMs, qPrintable(QString::number(waited)));
        // Asleep but for the few events that came.
        QVERIFY2(cpu * 4 < waited, qPrintable(QStringLiteral("%1 ms of processor in %2 ms").arg(cpu).arg(waited)));
    }
};

YOMIRA_TEST(EventWaitTest)
#include "tst_EventWait.moc"
