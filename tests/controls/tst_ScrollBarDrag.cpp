/*
 * Checks dragging the thumb with the mouse, both through events sent straight to the thumb and
 * through the window system. A HeldPointer presses the thumb and moves in screen coordinates while
 * the bar shifts the thumb beneath it, and the tests then read value, thumb position and recorded
 * events. Hovering has to come before the press, and takeEvents() before the step to be checked.
 * The last test covers ranges and tracks that leave the thumb no room to move.
 */
#include "MouseSend.h"
#include "ScrollBarFixture.h"
#include "TestRegistry.h"

#include <QTest>
#include <QWindow>

#include <cmath>

namespace {

const QString Change = QStringLiteral("Change");
const QString Scroll = QStringLiteral("Scroll");
const QString MouseDown = QStringLiteral("MouseDown");

// A pointer that holds the thumb: positions are kept on the screen, so each move is
// reported relative to wherever the thumb stands by then.
class HeldPointer
{
public:
    // Takes the screen position of the grab point before sending anything, while the thumb is
    // still at rest. The thumb is not owned and must outlive this object.
    HeldPointer(QWidget *thumb, QPoint grab)
        : m_thumb(thumb)
        , m_at(thumb->mapToGlobal(grab))
    {
        MouseSend::move(m_thumb, grab, Qt::NoButton); // hovering records the grab point
        MouseSend::press(m_thumb, grab);
    }
    void moveBy(QPoint delta)
    {
        m_at += delta;
        // Mapped afresh for this move, because the thumb has shifted since the last one. A stored
        // local point would add the thumb's own movement to the pointer's.
        MouseSend::move(m_thumb, m_thumb->mapFromGlobal(m_at), Qt::LeftButton);
    }
    void release() { MouseSend::release(m_thumb, m_thumb->mapFromGlobal(m_at)); }

private:
    QWidget *m_thumb;
    QPoint m_at;
};

} // namespace

class ScrollBarDragTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void thumbFollowsThePointerAndStopsAtTheEnds_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("vertical") << Qt::Vertical;
        QTest::newRow("horizontal") << Qt::Horizontal;
    }

    void thumbFollowsThePointerAndStopsAtTheEnds()
    {
        QFETCH(Qt::Orientation, orientation);
        const bool vertical = orientation == Qt::Vertical;
        auto along = [vertical](int d) { return vertical ? QPoint(0, d) : QPoint(d, 0); };
        // 4935 twips: a 420-twip thumb with 4005 twips (267 pixels) to travel.
        ScrollBarFixture f(orientation, 4935 / 15);
        f.takeEvents();
        // Kept as a copy of the unpressed look, to be compared with the face during the drag and
        // again after the release.
        const QImage atRest = f.thumb()->face();

        HeldPointer pointer(f.thumb(), vertical ? QPoint(8, 10) : QPoint(10, 8));
        QCOMPARE(f.takeEvents(), QStringList{MouseDown});
        QVERIFY(f.thumb()->face() != atRest); // the pressed skin
        QVERIFY(f.minPage()->isHidden() && f.maxPage()->isHidden());

        pointer.moveBy(along(67)); // a quarter of the travel
        // 67 of 267 pixels is 25.09 percent of the range 0..100, which gives 25. The thumb has
        // moved 67 x 15 = 1005 twips from its start at 255.
        QCOMPARE(f.bar().value(), 25);
        QCOMPARE(f.takeEvents(), (QStringList{Scroll, Change}));
        QVERIFY(qAbs(f.thumbPosition() - (255 + 67 * 15)) <= 15);

        pointer.moveBy(along(1000));
        QCOMPARE(f.bar().value(), 100);
        QVERIFY(qAbs(f.thumbPosition() - (4935 - 255 - 420)) <= 15);
        pointer.moveBy(along(10)); // beyond the end: held at Max, still reported
        QCOMPARE(f.bar().value(), 100);
        // One Scroll and Change pair for each of the two moves, although the second left the value
        // at 100.
        QCOMPARE(f.takeEvents(), (QStringList{Scroll, Change, Scroll, Change}));

        // The pointer had run 810 pixels past the end of the travel, so a long way back is needed.
        // In sum it now stands 923 pixels before the grab point, well beyond the other end.
        pointer.moveBy(along(-2000));
        QCOMPARE(f.bar().value(), 0);
        QVERIFY(qAbs(f.thumbPosition() - 255) <= 15);

        f.takeEvents();
        pointer.release();
        QCOMPARE(f.takeEvents(), QStringList());
        QCOMPARE(f.thumb()->face(), atRest);
        QVERIFY(!f.minPage()->isHidden() && !f.maxPage()->isHidden());
    }

    // Through the window system: the thumb keeps the mouse while it moves under the pointer.
    void dragWithRealPointerEvents()
    {
        ScrollBarFixture f(Qt::Vertical, 4935 / 15);
        QVERIFY(QTest::qWaitForWindowExposed(&f.bar(), EventWaits::BoundMs));
        QWindow *window = f.bar().windowHandle();
        f.takeEvents();
        // The grab point is turned into window coordinates once. The window stays put while the
        // thumb moves, so adding d to it describes a steady pointer.
        const QPoint grab = f.thumb()->mapTo(&f.bar(), QPoint(8, 10));
        QTest::mouseMove(window, grab);
        QTest::mousePress(window, Qt::LeftButton, {}, grab);
        for (int d = 1; d <= 67; ++d)
            QTest::mouseMove(window, grab + QPoint(0, d));
        QTest::mouseRelease(window, Qt::LeftButton, {}, grab + QPoint(0, 67));
        QCOMPARE(f.bar().value(), 25);
        // Each one-pixel move reports its own Change, even where the rounded value stays the same:
        // 67 moves cover just 25 values.
        QCOMPARE(f.takeEvents().count(QStringLiteral("Change")), 67);
    }

    void hoveringTheThumbRaisesNothing()
    {
        ScrollBarFixture f(Qt::Vertical, 200);
        f.takeEvents();
        MouseSend::move(f.thumb(), QPoint(8, 3), Qt::NoButton);
        MouseSend::move(f.thumb(), QPoint(8, 9), Qt::NoButton);
        QCOMPARE(f.takeEvents(), QStringList());
        QCOMPARE(f.bar().value(), 0);
    }

    // Max equal to Min, or a track too short for the thumb to move: nothing moves and no
    // geometry becomes NaN or infinite; the user's steps still clamp and report.
    void degenerateRangesMoveNothing_data()
    {
        QTest::addColumn<int>("barLength"); // pixels
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("Max equal to Min") << 329 << 0 << 0;
        QTest::newRow("Max equal to Min, not 0") << 329 << 7 << 7;
        // 50 pixels less two arrows of 17 leave 16, or 240 twips, which is exactly the shortest
        // thumb.
        QTest::newRow("track just holds the thumb") << 50 << 0 << 100;
        QTest::newRow("track shorter than the thumb") << 30 << 0 << 100;
        QTest::newRow("bar shorter than its arrows") << 20 << 0 << 100;
    }

    void degenerateRangesMoveNothing()
    {
        QFETCH(int, barLength);
        QFETCH(int, min);
        QFETCH(int, max);
        ScrollBarFixture f(Qt::Vertical, barLength);
        // Max goes first, so in the 7..7 row the range is briefly 0..7 and the thumb gets a
        // length; setMin() then closes the range. What is measured in between must survive that
        // step.
        f.bar().setMax(max);
        const int lengthBefore = f.bar().thumbLength();
        const double stripBefore = f.stripPosition();
        f.takeEvents();
        f.bar().setMin(min);
        if (min == max) { // the range is gone: thumb and strip stay, no Change
            QCOMPARE(f.bar().thumbLength(), lengthBefore);
            QCOMPARE(f.stripPosition(), stripBefore);
            QCOMPARE(f.takeEvents(), QStringList());
        }
        f.bar().setValue(min);
        const double strip = f.stripPosition();
        const double thumb = f.thumbPosition();
        QVERIFY(std::isfinite(strip) && std::isfinite(thumb));
        // A division by zero could also end up as a huge but finite number, which isfinite() would
        // let through.
        QVERIFY(std::abs(strip) < 1e6 && std::abs(thumb) < 1e6);
        f.takeEvents();

        HeldPointer pointer(f.thumb(), QPoint(8, 5));
        pointer.moveBy(QPoint(0, 40));
        pointer.moveBy(QPoint(0, -80));
        pointer.release();
        QCOMPARE(f.bar().value(), min);
        QCOMPARE(f.stripPosition(), strip);
        QCOMPARE(f.thumbPosition(), thumb);
        // The press gives MouseDown and the two moves a Scroll and Change pair each, though
        // nothing moved. The release adds nothing.
        QCOMPARE(f.takeEvents(), (QStringList{MouseDown, Scroll, Change, Scroll, Change}));

        if (min == max) {
            MouseSend::press(f.maxArrow(), QPoint(8, 8));
            MouseSend::release(f.maxArrow(), QPoint(8, 8));
            MouseSend::press(f.minPage(), QPoint(8, 1));
            MouseSend::release(f.minPage(), QPoint(8, 1));
            QCOMPARE(f.bar().value(), min);
            QCOMPARE(f.stripPosition(), strip);
            // One Change from the arrow and one from the page area: a step that can't alter the
            // value is still reported.
            QCOMPARE(f.takeEvents().count(Change), 2);
        }
    }
};

YOMIRA_TEST(ScrollBarDragTest)
#include "tst_ScrollBarDrag.moc"
