/*
 * Drives the strip at the top of a small window with hand-made mouse events and checks what comes
 * of them. A drag must move the parent window, and a double click must emit closeRequested only
 * when it lands on the grip. Events go out through sendEvent, which returns after they are
 * handled, so results are compared at once without waiting.
 */
#include "MiniWindowStrip.h"
#include "TestRegistry.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    // A move is caused by no button; the ones held during it travel in buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class MiniWindowStripTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dragMovesTheWindow()
    {
        QWidget window;
        window.setGeometry(100, 100, 300, 120);
        MiniWindowStrip strip(&window);
        strip.setGeometry(0, 0, 300, MiniWindowStrip::StripHeight);
        const QPoint start = window.pos();

        sendMouse(&strip, QEvent::MouseButtonPress, QPoint(10, 3), Qt::LeftButton);
        sendMouse(&strip, QEvent::MouseMove, QPoint(30, 8), Qt::LeftButton);
        // The pointer went from (10, 3) to (30, 8), so the window shifts by (20, 5).
        QCOMPARE(window.pos(), start + QPoint(20, 5));
        // Without the left button the pointer's moves do nothing.
        sendMouse(&strip, QEvent::MouseMove, QPoint(60, 2), Qt::NoButton);
        QCOMPARE(window.pos(), start + QPoint(20, 5));
    }

    void doubleClickOnTheGripCloses_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("closes");
        QTest::newRow("on the grip") << QPoint(150, 3) << 1;
        QTest::newRow("beside the grip") << QPoint(20, 3) << 0;
    }
    void doubleClickOnTheGripCloses()
    {
        QFETCH(QPoint, at);
        QFETCH(int, closes);
        QWidget window;
        window.resize(300, 120);
        MiniWindowStrip strip(&window);
        strip.setGeometry(0, 0, 300, MiniWindowStrip::StripHeight);
        // The grip covers x 132 to 168, so the row at 150 hits it and the one at 20 misses.
        QCOMPARE(strip.gripRect(), QRect(132, 0, 37, 7));
        QSignalSpy closeRequested(&strip, &MiniWindowStrip::closeRequested);
        sendMouse(&strip, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        QCOMPARE(closeRequested.count(), closes);
    }
};

YOMIRA_TEST(MiniWindowStripTest)
#include "tst_MiniWindowStrip.moc"
