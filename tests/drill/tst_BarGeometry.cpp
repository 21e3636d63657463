/*
 * Checks the bar's arithmetic without showing a window. BarLayout turns the size of the bar's
 * picture into rectangles in pixels; BarDrag takes a press and a later pointer position, both in
 * twips, and returns where the bar belongs.
 */
#include "BarDrag.h"
#include "BarLayout.h"
#include "TestRegistry.h"

#include <QTest>

// Where the bar's parts lie, and dragging the bar by its handle.
class BarGeometryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layoutOfTheDrawnBar()
    {
        const BarLayout layout(QSize(300, 26));
        // Both pages start 40 twips (3 pixels) above and left of the bar's corner.
        QCOMPARE(layout.stripPane(), QRect(-3, -3, 537, 121));
        QCOMPARE(layout.tickerWindow(DrillPanes::TickerWindow::Normal), QRect(100, 0, 161, 33));
        QCOMPARE(layout.tickerWindow(DrillPanes::TickerWindow::Question), QRect(147, 0, 114, 33));
        QCOMPARE(layout.tickerPaneInWindow(), QRect(-103, -3, 537, 121));
        // The pane's place is relative to its window, so the two are added: 100 - 103 = -3. Both
        // pages thus share one origin and their drawings line up.
        const QPoint tickerOrigin = layout.tickerWindow(DrillPanes::TickerWindow::Normal).topLeft()
            + layout.tickerPaneInWindow().topLeft();
        QCOMPARE(tickerOrigin, layout.stripPane().topLeft());
    }

    void layoutScalesWithThePicture()
    {
        const BarLayout layout(QSize(600, 52));
        QCOMPARE(layout.tickerWindow(DrillPanes::TickerWindow::Normal), QRect(200, 0, 322, 33));
        // The offset is scaled before it is rounded: 80 twips are 5.33 pixels, so 5, where
        // doubling the rounded 3 would give 6.
        QCOMPARE(layout.stripPane().topLeft(), QPoint(-5, -5));
        // The pages keep their own size.
        QCOMPARE(layout.stripPane().size(), QSize(537, 121));
    }

    void drag_data()
    {
        // The bar at (400, 300) pixels; the handle pressed at (5, 10) and moved by (dx, dy)
        // pixels with `buttons` held.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("follows the pointer") << 1 << QPoint(-30, 40) << QPoint(370, 340);
        QTest::newRow("top 14 px stays") << 1 << QPoint(0, -286) << QPoint(400, 14);
        // 300 - 287 = 13 becomes 0, while one pixel lower, at 14, the bar stays put. The snap
        // touches the top only: the left still moves from 400 to 407.
        QTest::newRow("top 13 px snaps to the edge") << 1 << QPoint(7, -287) << QPoint(407, 0);
        QTest::newRow("above the screen snaps too") << 1 << QPoint(0, -305) << QPoint(400, 0);
        QTest::newRow("left is not held") << 1 << QPoint(-450, 0) << QPoint(-50, 300);
        // `buttons` is a bit mask, 1 for left and 2 for right. Just the value 1 drags; with the
        // others the bar keeps its place.
        QTest::newRow("left and right buttons") << 3 << QPoint(-30, 40) << QPoint(400, 300);
        QTest::newRow("right button") << 2 << QPoint(-30, 40) << QPoint(400, 300);
        QTest::newRow("no button") << 0 << QPoint(-30, 40) << QPoint(400, 300);
    }
    void drag()
    {
        QFETCH(int, buttons);
        QFETCH(QPoint, by);
        QFETCH(QPoint, to);
        constexpr int twips = 15;
        BarDrag drag;
        drag.press(QPointF(5, 10) * twips);
        // The pointer is measured from the handle, so the bar moves by the difference from the
        // press: for -30 the pointer is at -25, and 400 + (-25 - 5) = 370.
        const QPoint moved = drag.move(buttons, QPointF(5 + by.x(), 10 + by.y()) * twips, QPoint(400, 300) * twips);
        QCOMPARE(moved, to * twips);
    }
};

YOMIRA_TEST(BarGeometryTest)
#include "tst_BarGeometry.moc"
