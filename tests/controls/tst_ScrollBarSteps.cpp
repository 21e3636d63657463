/*
 * Drives a scroll bar with synthetic presses on its arrows, page areas and own face, then checks
 * the value, the events raised and the pictures shown. The tests move time by hand through the
 * fixture's clock, so a delay is pinned to the millisecond. Each test builds its own fixture, so
 * nothing carries over between them. takeEvents() returns the names gathered since its last call;
 * a test that compares events therefore drains them after setting up, or they would be counted
 * with those of the press.
 */
#include "MouseSend.h"
#include "ScrollBarFixture.h"
#include "ScrollBarSkins.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Compared in order as well as by name: a press that steps the bar gives Change before MouseDown.
const QString Change = QStringLiteral("Change");
const QString MouseDown = QStringLiteral("MouseDown");
const QString MouseUp = QStringLiteral("MouseUp");

} // namespace

// The arrows and the page areas: one step at the press, then auto-repeat by the clock.
class ScrollBarStepsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void arrowRepeatsAfter500ThenEvery50Milliseconds_data()
    {
        QTest::addColumn<bool>("maxEnd");
        QTest::addColumn<int>("start");
        // Value after the press, after 500 ms, then after each further 50 ms; the repeat
        // has stopped by itself after the last.
        QTest::addColumn<QList<int>>("values");
        // Ten values: 10 at the press, 20 at 500 ms, 30 at 550 ms and so on, up to 100 at 900 ms.
        QTest::newRow("Max end runs up to Max")
            << true << 0 << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
        // The last step is cut short at Min: 5 goes to 0, not to -5.
        QTest::newRow("Min end runs down to Min") << false << 35 << QList<int>{25, 15, 5, 0};
        // The value cannot move, yet the press must still raise Change. With one value the repeat
        // loop is skipped, and the final wait shows that no tick follows.
        QTest::newRow("Min end at Min stops at once") << false << 0 << QList<int>{0};
        // A full step would give 105; the value is held at 100.
        QTest::newRow("Max end one step short of Max") << true << 95 << QList<int>{100};
    }

    void arrowRepeatsAfter500ThenEvery50Milliseconds()
    {
        QFETCH(bool, maxEnd);
        QFETCH(int, start);
        QFETCH(QList<int>, values);
        ScrollBarFixture f(Qt::Vertical, 200);
        f.bar().setValue(start);
        f.takeEvents();
        UserControl1 *arrow = maxEnd ? f.maxArrow() : f.minArrow();

        MouseSend::press(arrow, QPoint(8, 8));
        QCOMPARE(f.bar().value(), values.at(0));
        QCOMPARE(f.takeEvents(), (QStringList{Change, MouseDown}));

        // Starts at 1 because the value at index 0 belongs to the press, checked above.
        for (int i = 1; i < values.size(); ++i) {
            if (i == 1) {
                // Splitting the first wait into 499 and 1 fails a repeat that starts early as well
                // as one that starts late.
                f.clock().advance(499);
                QCOMPARE(f.takeEvents(), QStringList());
                f.clock().advance(1);
            } else {
                f.clock().advance(50);
            }
            QCOMPARE(f.bar().value(), values.at(i));
            // One Change for each tick; the repeat must not raise MouseDown again.
            QCOMPARE(f.takeEvents(), QStringList{Change});
        }
        f.clock().advance(2000); // still held, but the end of the range stopped the repeat
        QCOMPARE(f.takeEvents(), QStringList());
    }

    void releasingAnArrowStopsTheRepeatAndRaisesMouseUp()
    {
        const ScrollBarSkins &skins = ScrollBarSkins::forOrientation(Qt::Vertical);
        ScrollBarFixture f(Qt::Vertical, 200);
        // With steps of 1 the value counts the steps taken, and it stays far from Max, so only the
        // release can end the repeat.
        f.bar().setSmallChange(1);
        f.takeEvents();
        MouseSend::press(f.maxArrow(), QPoint(8, 8));
        // Equal cache keys mean the arrow shares the skin's own image data, a stricter check than
        // equal pixels.
        QCOMPARE(f.maxArrow()->picture().cacheKey(), skins.maxArrowPressed.cacheKey());
        f.clock().advance(600); // 500, 550, 600
        // One step at the press and three ticks make 4.
        QCOMPARE(f.bar().value(), 4);
        f.takeEvents();

        // The release itself must not step: MouseUp comes without a Change.
        MouseSend::release(f.maxArrow(), QPoint(8, 8));
        QCOMPARE(f.takeEvents(), QStringList{MouseUp});
        QCOMPARE(f.maxArrow()->picture().cacheKey(), skins.maxArrow.cacheKey());
        f.clock().advance(1000);
        QCOMPARE(f.takeEvents(), QStringList());

        // The next press waits the full 500 ms again.
        MouseSend::press(f.maxArrow(), QPoint(8, 8));
        f.clock().advance(499);
        // The press took the value from 4 to 5; it must still be 5 one millisecond before the
        // repeat begins.
        QCOMPARE(f.bar().value(), 5);
        f.clock().advance(1);
        QCOMPARE(f.bar().value(), 6);
    }

    void pageAreaRepeatsEvery50MillisecondsWhileHeld_data()
    {
        QTest::addColumn<bool>("maxSide");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("values"); // after the press, then every 50 ms
        // With Max at 30 the third value reaches the end and the next two ticks stay there.
        QTest::newRow("Max side") << true << 0 << QList<int>{10, 20, 30, 30, 30};
        // The step from 5 stops at 0, and one more tick stays there.
        QTest::newRow("Min side") << false << 25 << QList<int>{15, 5, 0, 0};
    }

    void pageAreaRepeatsEvery50MillisecondsWhileHeld()
    {
        QFETCH(bool, maxSide);
        QFETCH(int, start);
        QFETCH(QList<int>, values);
        const ScrollBarSkins &skins = ScrollBarSkins::forOrientation(Qt::Vertical);
        ScrollBarFixture f(Qt::Vertical, 200);
        // A short range lets the ticks run into its end within a few steps.
        f.bar().setMax(30);
        f.bar().setValue(start);
        f.takeEvents();
        UserControl1 *page = maxSide ? f.maxPage() : f.minPage();

        MouseSend::press(page, QPoint(8, 1));
        QCOMPARE(page->picture().cacheKey(), skins.trackPressed.cacheKey());
        QCOMPARE(f.bar().value(), values.at(0));
        QCOMPARE(f.takeEvents(), (QStringList{Change, MouseDown}));
        // There is no longer first wait here, unlike the arrows: the first tick comes at 50 ms,
        // not at 49.
        f.clock().advance(49);
        QCOMPARE(f.takeEvents(), QStringList());
        f.clock().advance(1);
        QCOMPARE(f.bar().value(), values.at(1));
        // The tick for index 1 was checked above in two parts, so the loop goes on from 2.
        for (int i = 2; i < values.size(); ++i) {
            f.clock().advance(50);
            QCOMPARE(f.bar().value(), values.at(i));
        }
        // At the end of the range the held page area still raises Change every tick.
        QCOMPARE(f.takeEvents(), QStringList(values.size() - 1, Change));

        MouseSend::release(page, QPoint(8, 1));
        // Releasing a page area raises no MouseUp, although its press raised MouseDown.
        QCOMPARE(f.takeEvents(), QStringList());
        QCOMPARE(page->picture().cacheKey(), skins.track.cacheKey());
        f.clock().advance(500);
        QCOMPARE(f.takeEvents(), QStringList());
    }

    void stepsMoveTheThumb()
    {
        ScrollBarFixture f(Qt::Vertical, 4935 / 15);
        const double atZero = f.thumbPosition();
        // The clock stands still between press and release, so exactly one step is taken.
        MouseSend::press(f.maxPage(), QPoint(8, 1));
        MouseSend::release(f.maxPage(), QPoint(8, 1));
        QCOMPARE(f.bar().value(), 10);
        // Measured from the position at 0, so the offset of the track's start drops out. A move
        // from 385.5 to 415.5 passes.
        QVERIFY(qAbs(f.thumbPosition() - (atZero + 400.5)) <= 15);
    }

    void pressOnTheBarsOwnFaceRaisesMouseEvents()
    {
        ScrollBarFixture f(Qt::Vertical, 200);
        f.takeEvents();
        // The press goes to the bar itself, not to one of its parts, so it raises the mouse events
        // without a Change.
        MouseSend::press(&f.bar(), QPoint(3, 50));
        MouseSend::release(&f.bar(), QPoint(3, 50));
        QCOMPARE(f.takeEvents(), (QStringList{MouseDown, MouseUp}));
        QCOMPARE(f.bar().value(), 0);
    }

    void disabledBarTakesNoInput()
    {
        ScrollBarFixture f(Qt::Vertical, 200);
        f.bar().setEnabled(false);
        f.takeEvents();
        MouseSend::press(f.maxArrow(), QPoint(8, 8));
        MouseSend::press(f.maxPage(), QPoint(8, 1));
        // Long enough for both the 500 ms wait of an arrow and the 50 ms ticks of a page area to
        // show, had either press been taken.
        f.clock().advance(1000);
        QCOMPARE(f.bar().value(), 0);
        QCOMPARE(f.takeEvents(), QStringList());
    }
};

YOMIRA_TEST(ScrollBarStepsTest)
#include "tst_ScrollBarSteps.moc"
