#include "MainWindow.h"
#include "TestRegistry.h"

#include <QTest>

// A menu opened from a button of the tool-bar strip opens below the strip, clear of the
// button; one opened elsewhere opens where it was asked for.
class ToolStripMenusTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuOpensBelowTheStrip_data()
    {
        QTest::addColumn<QPoint>("pointer"); // in the window
        QTest::addColumn<QPoint>("menu");
        QTest::newRow("on a button of the strip") << QPoint(580, 20) << QPoint(580, 40);
        QTest::newRow("at the top of the strip") << QPoint(100, 0) << QPoint(100, 40);
        QTest::newRow("below the strip") << QPoint(300, 200) << QPoint(300, 200);
    }
    void menuOpensBelowTheStrip()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, menu);
        MainWindow window;
        window.resize(960, 680);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, EventWaits::BoundMs));
        // The strip starts 2 pixels above the window and is 42 high: its last row is 39.
        QCOMPARE(window.belowToolStrip(window.mapToGlobal(pointer)), window.mapToGlobal(menu));
    }
};

YOMIRA_TEST(ToolStripMenusTest)
#include "tst_ToolStripMenus.moc"
