#include "PaneSilenceWatch.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

// The main pane's watch counts only time in which the thread was free to hear the pane.
class PaneSilenceWatchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program holds the thread far past the bound (the pane's answers wait unread
    // meanwhile): the watch still gives the pane nearly the whole bound of free time after it.
    void heldThreadIsNotThePanesSilence()
    {
        constexpr int BoundMs = 400;
        PaneSilenceWatch watch;
        watch.setBound(BoundMs);
        QSignalSpy silent(&watch, &PaneSilenceWatch::silentTooLong);
        watch.start();
        QThread::msleep(3 * BoundMs); // the thread held by a long call of the program's own
        QElapsedTimer free;
        free.start();
        QVERIFY(silent.wait(EventWaits::BoundMs));
        // The gap counts as two ticks of a tenth of the bound at most.
        QVERIFY2(free.elapsed() >= BoundMs - 2 * BoundMs / 10, qPrintable(QString::number(free.elapsed())));
        QVERIFY(!watch.isActive());
    }
};

YOMIRA_TEST(PaneSilenceWatchTest)
#include "tst_PaneSilenceWatch.moc"
