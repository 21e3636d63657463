#include "MiniWindowPlace.h"
#include "TestRegistry.h"

#include <QTest>

using MiniWindowPlace::Screen;

namespace {

const QSize Window(312, 206);

// A 1280 × 1024 screen with a panel of 24 pixels at its bottom, and a 1920 × 1080 screen to
// its right whose panel of 30 pixels is at its top.
const Screen Left{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1000)};
const Screen Right{QRect(1280, 0, 1920, 1080), QRect(1280, 30, 1920, 1050)};

} // namespace

// The mini window is put at the pointer, 4 pixels up and left of it, and moved back as little
// as it takes to lie whole on the screen under the pointer.
class MiniWindowPlaceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void atThePointer_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("topLeft");

        QTest::newRow("inside: at the pointer") << QPoint(640, 500) << QPoint(636, 496);
        QTest::newRow("top-left corner") << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("top edge") << QPoint(640, 1) << QPoint(636, 0);
        QTest::newRow("top-right corner, by the other screen") << QPoint(1279, 0) << QPoint(968, 0);
        QTest::newRow("near the right edge, buttons kept") << QPoint(1047, 87) << QPoint(968, 83);
        QTest::newRow("right edge") << QPoint(1279, 500) << QPoint(968, 496);
        QTest::newRow("bottom-right corner, above the panel") << QPoint(1279, 999) << QPoint(968, 794);
        QTest::newRow("bottom edge") << QPoint(640, 990) << QPoint(636, 794);
        QTest::newRow("bottom-left corner") << QPoint(2, 999) << QPoint(0, 794);
        QTest::newRow("left edge") << QPoint(0, 500) << QPoint(0, 496);
        QTest::newRow("on the bottom panel: still under the pointer") << QPoint(640, 1020) << QPoint(636, 815);
        QTest::newRow("second screen, left edge") << QPoint(1280, 500) << QPoint(1280, 496);
        QTest::newRow("second screen, on its top panel") << QPoint(2000, 5) << QPoint(1996, 5);
        QTest::newRow("second screen, below its panel") << QPoint(2000, 31) << QPoint(1996, 30);
        QTest::newRow("second screen, bottom-right corner") << QPoint(3199, 1079) << QPoint(2888, 874);
    }
    void atThePointer()
    {
        QFETCH(QPoint, pointer);
        const QRect place = MiniWindowPlace::wholeOnScreen(QRect(pointer - QPoint(4, 4), Window), pointer,
                                                           {Left, Right});
        QTEST(place.topLeft(), "topLeft");
        QCOMPARE(place.size(), Window);
        QVERIFY2(place.contains(pointer), "the window holds the pointer it follows");
    }

    void aWindowLargerThanTheScreenShowsItsTopLeft()
    {
        const Screen small{QRect(0, 0, 300, 200), QRect(0, 0, 300, 200)};
        const QRect place = MiniWindowPlace::wholeOnScreen(QRect(QPoint(250, 150), Window), QPoint(254, 154), {small});
        QCOMPARE(place, QRect(QPoint(0, 0), Window));
    }

    // The pointer in a gap between screens of different heights: the nearest screen.
    void offEveryScreenTheNearestOneTakesIt()
    {
        const QRect place = MiniWindowPlace::wholeOnScreen(QRect(QPoint(1196, 1046), Window), QPoint(1200, 1050),
                                                           {Left, Right});
        QCOMPARE(place.topLeft(), QPoint(968, 794));
    }

    void withoutScreensThePlaceStays()
    {
        const QRect wanted(QPoint(5000, 5000), Window);
        QCOMPARE(MiniWindowPlace::wholeOnScreen(wanted, QPoint(5004, 5004), {}), wanted);
    }
};

YOMIRA_TEST(MiniWindowPlaceTest)
#include "tst_MiniWindowPlace.moc"
