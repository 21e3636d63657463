/*
 * Runs an InstallerWatch on a clock the tests advance by hand and on fake windows that record
 * searches and moves, so minutes of waiting pass at once. On a tick the watch looks for the
 * installer's window, places it and probes for a page inside. It stops once the probe finds a page
 * or the installer window itself, or after a long enough time without a window. A test sets up the
 * fakes, calls start, advances the clock and then reads the records.
 */
#include "InstallerWatch.h"
#include "LauncherFakes.h"
#include "ManualClock.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// The two handles have to differ, because innerPage puts one or the other at the probe point and
// expects different results.
constexpr InstallerWindows::Window Installer = 7;
constexpr InstallerWindows::Window Page = 8;

// The watch comes last because its initialiser uses the clock and the windows. Its lambda captures
// this, so a Watched must stay where it was built.
struct Watched {
    ManualClock clock;
    FakeInstallerWindows windows;
    InstallerWatch watch{windows, clock.factory(), [this] { return clock.now(); }};
};

} // namespace

// The watch that puts the installer's window in its place after the first entry starts.
class InstallerWatchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Across, the frame is centred: (1024 - 800) / 2 = 112. Down, it sits ten above the centre:
    // (768 - 580) / 2 - 10 = 84. On 640 by 480 both results would be negative and become 0. On
    // 1281 by 1025 the halves are cut off, 240.5 to 240 and 212.5 to 212.
    void placesTheInstallerWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("1024 × 768") << QSize(1024, 768) << QRect(112, 84, 800, 580);
        QTest::newRow("640 × 480: not off the screen") << QSize(640, 480) << QRect(0, 0, 800, 580);
        QTest::newRow("odd sizes round toward zero") << QSize(1281, 1025) << QRect(240, 212, 800, 580);
    }
    void placesTheInstallerWindow()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, frame);
        Watched w;
        w.windows.screen = screen;
        w.windows.byClass.insert("InstItClass", Installer);
        w.watch.start(QStringLiteral("QA"));
        // start alone places nothing the test counts on; the first look comes with the first tick.
        w.clock.advance(InstallerWatch::TickMilliseconds);
        QCOMPARE(w.windows.placed.size(), 1);
        QCOMPARE(w.windows.placed.at(0).window, Installer);
        QCOMPARE(w.windows.placed.at(0).frame, frame);
        // No page at the probe point yet: the watch goes on, and keeps the window in place.
        QVERIFY(w.watch.isRunning());
        w.clock.advance(InstallerWatch::TickMilliseconds);
        QCOMPARE(w.windows.placed.size(), 2);
    }

    void innerPage_data()
    {
        QTest::addColumn<bool>("pageAtProbe");
        QTest::addColumn<bool>("installerItselfAtProbe");
        QTest::addColumn<int>("childMoves");
        QTest::addColumn<bool>("running");
        QTest::newRow("a page: centred, the watch ends") << true << false << 1 << false;
        QTest::newRow("only the installer window: left in place, the watch ends") << false << true << 0 << false;
        QTest::newRow("the point outside the window: the watch goes on") << false << false << 0 << true;
    }
    void innerPage()
    {
        QFETCH(bool, pageAtProbe);
        QFETCH(bool, installerItselfAtProbe);
        QFETCH(int, childMoves);
        QFETCH(bool, running);
        Watched w;
        w.windows.byClass.insert("InstItClass", Installer);
        w.windows.sizes.insert(Page, QSize(500, 401));
        if (pageAtProbe)
            w.windows.atProbe.insert(Installer, Page);
        else if (installerItselfAtProbe)
            w.windows.atProbe.insert(Installer, Installer);
        w.watch.start(QStringLiteral("QC"));
        w.clock.advance(InstallerWatch::TickMilliseconds);
        QCOMPARE(w.windows.movedChildren.size(), childMoves);
        // The page is centred in the 800 by 580 frame: (800 - 500) / 2 = 150 across and (580 -
        // 401) / 2 = 89.5, cut to 89, down.
        if (childMoves)
            QCOMPARE(w.windows.movedChildren.at(0), qMakePair(Page, QPoint(150, 89)));
        QCOMPARE(w.windows.placed.size(), 1);
        QCOMPARE(w.watch.isRunning(), running);
        // Ten more ticks show whether the watch has really stopped: a running one places the
        // window again on each, 1 + 10 = 11, while an ended one stays at 1.
        w.clock.advance(10 * InstallerWatch::TickMilliseconds);
        QCOMPARE(w.windows.placed.size(), running ? 11 : 1);
    }

    void ticksEvery50Milliseconds()
    {
        Watched w;
        w.watch.start(QStringLiteral("QA"));
        w.clock.advance(1000);
        // 1000 / 50 = 20, with the first search one tick after start. A search made by start
        // itself would give 21.
        QCOMPARE(w.windows.searches, 20);
    }

    void givesUpAfterTwoMinutesWithoutAWindow_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::newRow("an edition") << "QA";
        QTest::newRow("no edition: waits without looking") << "Q";
    }
    // Checks both sides of the limit: one tick before it the watch still runs, and on the tick
    // that reaches it the watch ends. Without a known edition the time runs just the same, but no
    // search is made.
    void givesUpAfterTwoMinutesWithoutAWindow()
    {
        QFETCH(QString, edition);
        Watched w;
        w.watch.start(edition);
        w.clock.advance(InstallerWatch::GiveUpMilliseconds - InstallerWatch::TickMilliseconds);
        QVERIFY(w.watch.isRunning());
        w.clock.advance(InstallerWatch::TickMilliseconds);
        QVERIFY(!w.watch.isRunning());
        if (edition == QLatin1String("Q"))
            QCOMPARE(w.windows.searches, 0);
    }

    // The waiting time counts from the last sight of the window, not from start. The window is
    // last seen 110 seconds in, and from there the full GiveUpMilliseconds have to pass again
    // before the watch ends.
    void aWindowSeenPutsOffTheEnd()
    {
        Watched w;
        w.watch.start(QStringLiteral("QB"));
        w.clock.advance(100 * 1000);
        // The installer shows for a while without its page, then goes.
        w.windows.byClass.insert("InstItClass", Installer);
        w.clock.advance(10 * 1000);
        w.windows.byClass.clear();
        w.clock.advance(InstallerWatch::GiveUpMilliseconds - InstallerWatch::TickMilliseconds);
        QVERIFY(w.watch.isRunning());
        w.clock.advance(InstallerWatch::TickMilliseconds);
        QVERIFY(!w.watch.isRunning());
    }

    // The installer window at its own probe point ends the first watch after one tick. A second
    // start must set it running again at once, before any tick.
    void startingAgainRestartsTheWatch()
    {
        Watched w;
        w.windows.byClass.insert("InstItClass", Installer);
        w.windows.atProbe.insert(Installer, Installer);
        w.watch.start(QStringLiteral("QA"));
        w.clock.advance(InstallerWatch::TickMilliseconds);
        QVERIFY(!w.watch.isRunning());
        w.watch.start(QStringLiteral("QA"));
        QVERIFY(w.watch.isRunning());
    }
};

YOMIRA_TEST(InstallerWatchTest)
#include "tst_InstallerWatch.moc"
