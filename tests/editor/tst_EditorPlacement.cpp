#include "EditorPlacement.h"
#include "TestRegistry.h"

#include <QTest>

// Where a refused second editor opens: beside the first, which sits centred, covering as
// little of it as the screen's free area allows, and never off that area.
class EditorPlacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void besideTheCentredOne_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<int>("coveredHeight"); // of the centred window, by the second
        QTest::addColumn<int>("coveredWidth");
        const QSize editor(450, 350);
        QTest::newRow("room on the right") << QRect(0, 0, 1920, 1080) << editor << QPoint(1185, 365) << 0 << 0;
        // Neither side has room: below covers only a strip of the first's foot.
        QTest::newRow("a strip below") << QRect(0, 0, 1280, 1024) << editor << QPoint(415, 674) << 13 << 450;
        QTest::newRow("a panel at the top, a strip at the right")
            << QRect(0, 30, 1024, 738) << editor << QPoint(574, 224) << 350 << 163;
        QTest::newRow("second screen, room on the right")
            << QRect(1920, 0, 2560, 1440) << editor << QPoint(3425, 545) << 0 << 0;
        QTest::newRow("screen smaller than the window") << QRect(0, 0, 400, 300) << editor << QPoint(0, 0) << 0 << 0;
    }
    void besideTheCentredOne()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        QFETCH(QPoint, placed);
        QFETCH(int, coveredHeight);
        QFETCH(int, coveredWidth);
        const QRect first(EditorPlacement::centred(size, available), size);
        QVERIFY(qAbs(first.center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(first.center().y() - available.center().y()) <= 1);

        const QPoint second = EditorPlacement::besideCentred(size, available);
        QCOMPARE(second, placed);
        const QRect covered = QRect(second, size) & first;
        if (size.width() <= available.width()) {
            QVERIFY(available.contains(QRect(second, size)));
            QCOMPARE(covered.isEmpty() ? 0 : covered.height(), coveredHeight);
            QCOMPARE(covered.isEmpty() ? 0 : covered.width(), coveredWidth);
        }
    }
};

YOMIRA_TEST(EditorPlacementTest)
#include "tst_EditorPlacement.moc"
