#include "FakePanes.h"
#include "pages/PageFrame.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

// The history's text is bounded: the steps farthest from the one shown let their pages go
// when they can make them again, and make them again when shown.
class HistoryBoundTest : public QObject
{
    Q_OBJECT

    static QString page(int i) { return QStringLiteral("page %1 ").arg(i).repeated(100); }
    static qsizetype bytes(int i) { return page(i).size() * qsizetype(sizeof(QChar)); }

private Q_SLOTS:
    void farthestRemakeablePagesGoFirst()
    {
        QTemporaryDir sys;
        FakePanes panes;
        PageFrame frame(panes, sys.path());
        frame.setHistoryTextBudget(3 * bytes(1) + 1);
        QList<int> remade;
        // Steps 1..8; step 4 cannot be made again (it is kept whatever it costs).
        for (int i = 1; i <= 8; ++i) {
            PageFrame::PageRemake remake;
            if (i != 4)
                remake = [i, &remade] { remade.append(i); return page(i); };
            frame.showPage(page(i), PageFrame::PageKindList, remake);
            QVERIFY(frame.historyTextBytes() <= frame.historyTextBudget());
        }
        // Shown: 8; kept: the nearest ones (7, 6) and the one that cannot be made again.
        for (int step = 1; step <= 8; ++step)
            QCOMPARE(frame.holdsHistoryText(step), step >= 6 || step == 4);
        QVERIFY(remade.isEmpty());

        // Back to the first page: each page let go is made again, the same as the first time.
        for (int step = 7; step >= 1; --step) {
            QVERIFY(frame.goBack());
            QCOMPARE(panes.main, page(step));
            QVERIFY(frame.holdsHistoryText(step));
            QVERIFY(frame.historyTextBytes() <= frame.historyTextBudget());
        }
        QCOMPARE(remade, (QList<int>{5, 3, 2, 1}));
        // Now the pages far ahead went instead.
        QVERIFY(!frame.holdsHistoryText(8));
        QVERIFY(frame.holdsHistoryText(2));

        // A page read from the history is made again without being kept.
        remade.clear();
        QCOMPARE(frame.historyPage(8), page(8));
        QCOMPARE(remade, QList<int>{8});
        QVERIFY(!frame.holdsHistoryText(8));

        // A push after going back drops the steps ahead with their ways to make them.
        frame.showPage(page(9), PageFrame::PageKindList);
        QCOMPARE(frame.historyCount(), 2);
        QCOMPARE(frame.historyPage(2), page(9));
    }
};

YOMIRA_TEST(HistoryBoundTest)
#include "tst_HistoryBound.moc"
