#include "fixtures/SearchFixture.h"
#include "TestRegistry.h"

#include <QTest>

using SearchFixture::rowKeys;
using SearchFixture::typed;

// A result page that the history let go is made again exactly as it was shown, paged or not,
// in every mode, without disturbing the paging of the searches the user goes on with.
class SearchPagesMadeAgainTest : public QObject
{
    Q_OBJECT

    static QList<EntryRecord> records()
    {
        QList<EntryRecord> list;
        for (int i = 0; i < 250; ++i)
            list.append(typed(QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("页码"),
                              QStringLiteral("[1.1]water 页")));
        list.append(typed(QStringLiteral("页"), QStringLiteral("页"), QStringLiteral("[1.1]page")));
        return list;
    }

private Q_SLOTS:
    void pagesComeBackTheSame_data()
    {
        QTest::addColumn<QString>("jsms");
        QTest::addColumn<QString>("paged");
        QTest::addColumn<QStringList>("queries"); // searched in turn (the same query continues)

        QTest::newRow("standard, paged, continued")
            << "0" << "TRUE" << QStringList{"页", "页", "页", "water", "页"};
        QTest::newRow("standard, one page") << "0" << "FALSE" << QStringList{"页", "water", "k00"};
        QTest::newRow("full text, paged") << "2" << "TRUE" << QStringList{"页", "页", "页码"};
        QTest::newRow("wildcard and multi-word")
            << "0" << "TRUE" << QStringList{"k*", "k*", "water 页", "k0?1"};
    }

    void pagesComeBackTheSame()
    {
        QFETCH(QString, jsms);
        QFETCH(QString, paged);
        QFETCH(QStringList, queries);
        SearchFixture::Dictionary d;
        QVERIFY(d.open(records()));
        d.settings[QStringLiteral("JSMS")] = jsms;
        d.settings[QStringLiteral("FYJS")] = paged;
        d.frame->setHistoryTextBudget(0); // every page but the one shown lets its text go

        QStringList shown;
        for (const QString &query : queries)
            shown.append(d.run(query));
        for (int step = 1; step < shown.size(); ++step)
            QVERIFY(!d.frame->holdsHistoryText(step));
        const int start = d.search->ResultStart();

        for (int step = 1; step <= shown.size(); ++step)
            QCOMPARE(d.frame->historyPage(step), shown[step - 1]);
        QVERIFY(d.frame->goBack());
        QCOMPARE(d.panes.main, shown[shown.size() - 2]);
        QVERIFY(!d.panes.progressVisible);

        // Making pages again left the search where it was: the next search goes on from it.
        QCOMPARE(d.search->ResultStart(), start);
        SearchFixture::Dictionary fresh;
        QVERIFY(fresh.open(records()));
        fresh.settings = d.settings;
        for (const QString &query : queries)
            fresh.run(query);
        QCOMPARE(d.run(queries.last()), fresh.run(queries.last()));
    }

    void aStoppedPageIsKept()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(records()));
        d.frame->setHistoryTextBudget(0);
        d.search->setEventPump([&](int matches) {
            if (matches == 10)
                d.search->setAbortSearch(true);
        });
        const QString stopped = d.run(QStringLiteral("页"));
        QVERIFY(stopped.contains(QStringLiteral("由于中止了检索操作")));
        d.search->setEventPump([](int) {});
        d.run(QStringLiteral("water"));
        QVERIFY(d.frame->holdsHistoryText(1));
        QCOMPARE(d.frame->historyPage(1), stopped);
    }
};

YOMIRA_TEST(SearchPagesMadeAgainTest)
#include "tst_SearchPagesMadeAgain.moc"
