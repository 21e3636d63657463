#include "EditorPlacement.h"
#include "TestRegistry.h"

#include <QTest>

// Where a refused second editor opens: beside the first, which sits centred, covering as
// little of it as the screen's free area allows, and never off that area. Where an editor
// opens when others are open already: off them, never on the spot of another.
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

    void offTheOthers_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("preferred");
        QTest::addColumn<QList<QRect>>("others");
        QTest::addColumn<QPoint>("placed");
        const QSize editor(450, 350);
        const QRect screen(0, 0, 1280, 1024);
        const QPoint centre = EditorPlacement::centred(editor, screen); // 415, 337
        const QPoint step(EditorPlacement::Step, EditorPlacement::Step);
        // Editors opened one after another, each a step below the one before.
        QList<QRect> cascade;
        for (int i = 0; i <= 10; ++i)
            cascade << QRect(centre + i * step, editor);

        QTest::newRow("no other editor") << screen << centre << QList<QRect>{} << centre;
        QTest::newRow("one at the centre") << screen << centre << QList<QRect>{QRect(centre, editor)} << centre + step;
        QTest::newRow("two opened before") << screen << centre
                                           << QList<QRect>{QRect(centre, editor), QRect(centre + step, editor)}
                                           << centre + 2 * step;
        QTest::newRow("in another order") << screen << centre
                                          << QList<QRect>{QRect(centre + step, editor), QRect(centre, editor)}
                                          << centre + 2 * step;
        QTest::newRow("one moved away by the user") << screen << centre
                                                    << QList<QRect>{QRect(100, 80, 450, 350)} << centre;
        QTest::newRow("one a few pixels off the centre") << screen << centre
                                                         << QList<QRect>{QRect(centre + QPoint(6, -4), editor)}
                                                         << centre + step;
        QTest::newRow("a gap left by one closed") << screen << centre
                                                  << QList<QRect>{QRect(centre, editor), QRect(centre + 2 * step, editor)}
                                                  << centre + step;
        // The next step would reach below the free area: it is kept inside, still off the last.
        QTest::newRow("at the foot of the screen") << screen << centre << cascade << QPoint(767, 674);
        QTest::newRow("the foot taken too: from the top left")
            << screen << centre << (cascade + QList<QRect>{QRect(767, 674, 450, 350)}) << QPoint(0, 0);
        // A small free area below a panel: the third step is held at its foot, and with that
        // place taken too the editor opens at the area's top left.
        QTest::newRow("below a panel, every step taken")
            << QRect(0, 30, 600, 450) << QPoint(75, 80)
            << QList<QRect>{QRect(75, 80, 450, 350), QRect(107, 112, 450, 350), QRect(139, 130, 450, 350)}
            << QPoint(0, 30);
        const QRect wide(0, 0, 1920, 1080);
        const QPoint beside = EditorPlacement::besideCentred(editor, wide); // right of the centred one
        QTest::newRow("refused, its place beside taken")
            << wide << beside << QList<QRect>{QRect(EditorPlacement::centred(editor, wide), editor), QRect(beside, editor)}
            << beside + step;
        QTest::newRow("no room anywhere: where it was meant")
            << QRect(0, 0, 500, 400) << QPoint(25, 25) << QList<QRect>{QRect(25, 25, 450, 350)} << QPoint(25, 25);
    }
    void offTheOthers()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, preferred);
        QFETCH(QList<QRect>, others);
        QFETCH(QPoint, placed);
        const QSize size(450, 350);
        const QPoint at = EditorPlacement::offOthers(preferred, size, available, others);
        QCOMPARE(at, placed);
        QVERIFY(available.contains(QRect(at, size)));
    }
};

YOMIRA_TEST(EditorPlacementTest)
#include "tst_EditorPlacement.moc"
