/*
 * Checks a horizontal scroll bar in the role of a record navigator, where positions count from 1
 * and the range may hold a single one. The tests start from the Navigator fixture, change the
 * range or value or send mouse events to the bar's pieces, then compare value, geometry and the
 * recorded events. takeEvents() is called before a step to drop what the setup recorded, so that
 * the next call shows that step alone.
 */
#include "MouseSend.h"
#include "ScrollBarFixture.h"
#include "ScrollBarSkins.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

const QString Change = QStringLiteral("Change");

// The editor's navigator: 2655 twips wide, one position until a file is open.
struct Navigator : ScrollBarFixture {
    // Closes the range to 1..1 before setting the value, since setValue() clamps to the range in
    // force at that moment. The final takeEvents() throws away what these setters raised, so tests
    // start with an empty record.
    Navigator()
        : ScrollBarFixture(Qt::Horizontal, 2655 / 15)
    {
        bar().setMax(1);
        bar().setMin(1);
        bar().setSmallChange(1);
        bar().setLargeChange(1);
        bar().setValue(1);
        takeEvents();
    }
};

} // namespace

// What the editor relies on of the horizontal bar.
class RecordNavigatorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settingValueClampsAndRaisesNothing()
    {
        Navigator n;
        n.bar().setMax(10);
        n.takeEvents();
        // The range is 1..10 here: 0 and 11 fall just outside and are pulled to the nearer end,
        // while both ends themselves are kept.
        const QList<QPair<int, int>> cases{{0, 1}, {11, 10}, {5, 5}, {10, 10}, {1, 1}};
        for (const auto &[given, stored] : cases) {
            n.bar().setValue(given);
            QCOMPARE(n.bar().value(), stored);
        }
        QCOMPARE(n.takeEvents(), QStringList());
    }

    void rangeChangesRaiseChangeOnlyWhenTheThumbLengthChanges_data()
    {
        QTest::addColumn<int>("newMax");
        QTest::addColumn<bool>("raised");
        QTest::newRow("second record") << 2 << true;
        QTest::newRow("Max back to Min") << 1 << false;
        QTest::newRow("many records") << 5000 << true;
    }

    void rangeChangesRaiseChangeOnlyWhenTheThumbLengthChanges()
    {
        QFETCH(int, newMax);
        QFETCH(bool, raised);
        Navigator n;
        const double strip = n.stripPosition();
        n.bar().setMax(newMax);
        // Exactly one Change is expected for a new thumb length. With Max equal to Min there is no
        // range to compute a length from, so the thumb and strip stay as they were.
        QCOMPARE(n.takeEvents(), raised ? QStringList{Change} : QStringList());
        n.bar().setMax(newMax); // the same range again
        QCOMPARE(n.takeEvents(), QStringList());
        if (!raised)
            QCOMPARE(n.stripPosition(), strip);
    }

    void maxIsNotBroughtIntoRangeOfValue()
    {
        Navigator n;
        n.bar().setMax(9);
        n.bar().setValue(9);
        n.bar().setMax(4); // a record deleted: the editor sets Value itself afterwards
        QCOMPARE(n.bar().value(), 9);
    }

    void thumbRunsFromTheLeftArrowToTheRightArrow()
    {
        Navigator n;
        n.bar().setMax(5);
        // The track is 2655 less two arrows of 255, or 2145 twips. LargeChange 1 over a range of 4
        // gives a nominal 536, which is painted as 540.
        QCOMPARE(n.thumbLength(), 540.0);
        QVERIFY(qAbs(n.thumbPosition() - 255) <= 15);
        n.bar().setValue(5);
        QVERIFY(qAbs(n.thumbPosition() + n.thumbLength() - (2655 - 255)) <= 15);
        QCOMPARE(n.bar().height(), 17);
    }

    void userStepsRaiseChange()
    {
        Navigator n;
        n.bar().setMax(3);
        n.takeEvents();
        MouseSend::press(n.maxArrow(), QPoint(8, 8));
        MouseSend::release(n.maxArrow(), QPoint(8, 8));
        QCOMPARE(n.bar().value(), 2);
        QVERIFY(n.takeEvents().contains(Change));

        MouseSend::press(n.maxPage(), QPoint(1, 8));
        MouseSend::release(n.maxPage(), QPoint(1, 8));
        QCOMPARE(n.bar().value(), 3);
        QVERIFY(n.takeEvents().contains(Change));

        // Dragging the thumb back to the left end.
        QWidget *thumb = n.thumb();
        MouseSend::move(thumb, QPoint(5, 8), Qt::NoButton);
        MouseSend::press(thumb, QPoint(5, 8));
        // 300 pixels to the left is more than the whole 177-pixel bar, so the value must stop at
        // Min.
        MouseSend::move(thumb, QPoint(-300, 8), Qt::LeftButton);
        MouseSend::release(thumb, thumb->mapFromGlobal(QPoint(-300, 8)));
        QCOMPARE(n.bar().value(), 1);
        QVERIFY(n.takeEvents().contains(Change));
    }

    void disabledNavigatorShowsDisabledArrowsAndHidesTheThumb()
    {
        const ScrollBarSkins &skins = ScrollBarSkins::forOrientation(Qt::Horizontal);
        Navigator n;
        n.bar().setEnabled(false);
        QCOMPARE(n.minArrow()->picture().cacheKey(), skins.minArrowDisabled.cacheKey());
        QCOMPARE(n.maxArrow()->picture().cacheKey(), skins.maxArrowDisabled.cacheKey());
        QVERIFY(n.thumb()->isHidden());
        MouseSend::press(n.maxArrow(), QPoint(8, 8));
        QCOMPARE(n.bar().value(), 1);
        // With a single position the value could not move anyway. The empty event list is what
        // shows that a disabled bar ignores the press.
        QCOMPARE(n.takeEvents(), QStringList());
    }
};

YOMIRA_TEST(RecordNavigatorTest)
#include "tst_RecordNavigator.moc"
