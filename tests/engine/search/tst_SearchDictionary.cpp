/*
 * Searches small dictionaries held by the fixture and reads the result back from the HTML page,
 * the history, the progress state and the paging position. Most expectations are strings of row
 * keys that groupsOf and rowKeys take out of the page. The setting JSMS picks the search mode and
 * FYJS turns paging on or off, so both must be set before the run they are meant for. Repeating a
 * query on the same dictionary goes on to its next page, so the order of runs within a test
 * matters. The event pump is the way into a running search: tests use it to watch, stop or
 * interrupt one.
 */
#include "text/ListLine.h"
#include "search/LookupRunner.h"
#include "fixtures/SearchFixture.h"
#include "TestRegistry.h"

#include <QTest>

using SearchFixture::groupsOf;
using SearchFixture::rowKeys;
using SearchFixture::typed;

namespace {

// Arguments of typed are reading, written form and explanation. The order here is not the order of
// the rows: たべる stands before たべもの, but results list たべもの first.
QList<EntryRecord> smallDictionary()
{
    QList<EntryRecord> records = {
        typed("たべる", "食べる", "[1.1]吃"),
        typed("たべもの", "食べ物", "[1.1]食物"),
        typed("みず", "水", "[1.1]water; 冷水"),
        typed("すいぶん", "水分", "[1.1]水分，湿气"),
        typed("うみ", "海", "[1.1]sea; 海水"),
        typed("ガラス", "", "[1.1]玻璃"),
        typed("shui3", "水", "[1.1]みず", true),
        typed("ABC", "", "[1.1]字母"),
        typed("it's", "", "[1.1]那是"),
        typed("コップ", "", "[1.1]杯子"),
    };
    // Set by index, so コップ must stay the tenth record. Its reading, written form and explanation
    // lack ガラス, which leaves this field as the one place where the full text search can find it.
    records[9].liju = QStringLiteral("[1.1.1]┍ラスのコップ"); // ガラスのコップ in store form
    return records;
}

// Padding to four digits makes text order equal number order (k0002 before k0010), so a page that
// starts at match 100 must begin with k0100. This holds for up to 10000 records.
QList<EntryRecord> numbered(int count, const QString &written)
{
    QList<EntryRecord> records;
    for (int i = 0; i < count; ++i)
        records.append(typed(QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0')), written));
    return records;
}

} // namespace

// Each test opens a dictionary of its own, so settings, history and paging position do not carry
// over from one test or data row to the next.
class SearchDictionaryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // In the groups column "|" parts the groups, "," the rows, "%" reading and written form, and
    // "[空]" is a group without rows. Standard and full text give three groups, wildcard two, quick
    // and multi-word one.
    void modes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("jsms");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("keySuffix"); // the "|KEY-" part of every row link

        // An entry is listed in the first group it fits: みず also has 冷水 in its explanation, but
        // its written form equals 水, so it shows up among the exact matches and not again below.
        QTest::newRow("standard: exact, containing, explanation")
            << "水" << "0" << "[标准检索]" << "shui3%水,みず%水|すいぶん%水分|うみ%海" << "";
        QTest::newRow("standard finds the first record too")
            << "ABC" << "0" << "[标准检索]" << "ABC%|[空]|[空]" << "";
        // Matching ignores letter case, but the first two groups compare exactly. ABC is found,
        // fits neither, and falls to the last group although its explanation 字母 does not hold the
        // word.
        QTest::newRow("case difference goes to the explanation group")
            << "abc" << "0" << "[标准检索]" << "[空]|[空]|ABC%" << "";
        QTest::newRow("standard in the explanation, case ignored")
            << "WATER" << "0" << "[标准检索]" << "[空]|[空]|みず%水" << "";
        QTest::newRow("written form containing") << "食べ" << "0" << "[标准检索]"
                                                 << "[空]|たべもの%食べ物,たべる%食べる|[空]" << "";
        QTest::newRow("single quote") << "it's" << "0" << "[标准检索]" << "it's%|[空]|[空]" << "";
        QTest::newRow("quick: equal only") << "みず" << "1" << "[快速检索]" << "みず%水" << "";
        QTest::newRow("quick ignores case") << "abc" << "1" << "[快速检索]" << "ABC%" << "";
        QTest::newRow("full text across fields, voiced katakana")
            << "ガラス" << "2" << "[全文检索]" << "┍ラス%|[空]|コッ┾%" << "|KEY-┍ラス";
        // Written form 食べる and reading たべる stand next to each other as 食べるたべる, which holds 食べるたべ.
        // No single field does, so the entry goes to the last group.
        QTest::newRow("full text across a field border")
            << "食べるたべ" << "2" << "[全文检索]" << "[空]|[空]|たべる%食べる" << "|KEY-食べるたべ";
        QTest::newRow("wildcard: reading, then written form")
            << "た*" << "0" << "[含有通配符的模式匹配检索]" << "たべもの%食べ物,たべる%食べる|[空]" << "";
        // The question mark needs exactly one more character: 水分 fits, 水 alone does not.
        QTest::newRow("wildcard on the written form") << "水?" << "0" << "[含有通配符的模式匹配检索]"
                                                      << "[空]|すいぶん%水分" << "";
        // A full-width star counts as a wildcard and overrides the chosen mode: JSMS asks for
        // quick here, but the title is that of the wildcard search. Unlike "水?", the star also
        // accepts nothing after 水.
        QTest::newRow("full-width wildcard") << "水＊" << "1" << "[含有通配符的模式匹配检索]"
                                             << "[空]|shui3%水,すいぶん%水分,みず%水" << "";
        // ABC is found through its reading without regard to case, but the exact comparison for
        // the reading group fails, so it lands in the second group.
        QTest::newRow("wildcard groups compare letter case exactly")
            << "a*" << "0" << "[含有通配符的模式匹配检索]" << "[空]|ABC%" << "";
        QTest::newRow("multi-word") << "water 冷" << "0" << "[多词组检索]" << "みず%水" << "|KEY-water*冷";
        // The blank becomes a star, giving "sea*海?". In "sea; 海水" sea comes first, then 海 with 水
        // as the one further character.
        QTest::newRow("ideographic blank, blank wins over wildcard")
            << "sea　海?" << "0" << "[多词组检索]" << "うみ%海" << "|KEY-sea*海?";
        // An opening bracket alone does not select the wildcard mode, so the title stays that of
        // the standard search; in the next row the star does select it.
        QTest::newRow("malformed pattern finds nothing") << "[あ" << "0" << "[标准检索]" << "[空]|[空]|[空]" << "";
        QTest::newRow("malformed wildcard finds nothing")
            << "[*" << "0" << "[含有通配符的模式匹配检索]" << "[空]|[空]" << "";
        QTest::newRow("no match") << "xyz" << "0" << "[标准检索]" << "[空]|[空]|[空]" << "";
    }
    void modes()
    {
        QFETCH(QString, query);
        QFETCH(QString, jsms);
        QFETCH(QString, title);
        QFETCH(QString, groups);
        QFETCH(QString, keySuffix);
        SearchFixture::Dictionary d;
        QVERIFY(d.open(smallDictionary()));
        d.settings[QStringLiteral("JSMS")] = jsms;
        const QString page = d.run(query);
        QVERIFY2(page.contains(QStringLiteral("<B>检索结果：</B>") + title), qPrintable(page));
        QCOMPARE(groupsOf(page), groups);
        // Takes what follows the entry key up to the closing quote: for "|RIHAN-みず%水|KEY-water*冷"
        // it captures "|KEY-water*冷", and an empty string where no such part exists. A page
        // without rows has no links to check, so there the groups alone decide.
        static const QRegularExpression links(QStringLiteral("href=\"\\|RIHAN-[^\"|]*([^\"]*)\""));
        for (auto it = links.globalMatch(page); it.hasNext();)
            QCOMPARE(it.next().captured(1), keySuffix);
        // One search makes one history step, ends with the progress display hidden and selects the
        // search box once.
        QCOMPARE(d.frame->historyCount(), 1);
        QCOMPARE(d.frame->pageKind(), int(PageFrame::PageKindList));
        QVERIFY(!d.panes.progressVisible);
        QCOMPARE(d.panes.searchBoxSelections, 1);
    }

    void rowsAndHeadings()
    {
        SearchFixture::Dictionary d;
        QList<EntryRecord> records = {typed("a/b", "x\\y", "[1.1]q"), typed("ガ", "<b>", "[1.1]q")};
        QVERIFY(d.open(records));
        const QString page = d.run("<q>");
        Q_UNUSED(page)
        // The query shows escaped in the headings.
        QVERIFY(d.panes.main.contains("·与“&lt;q&gt;”精确匹配的项目："));
        // Both entries hold q in their explanation only, so both appear under the last heading.
        // The same rows get a different heading in full text mode, where that group also covers
        // other fields.
        const QString rows = d.run("q");
        // Link escaping in the key, the row text in display form, attribute escaping.
        QVERIFY2(rows.contains("href=\"|RIHAN-a┈b%x┊y\""), qPrintable(rows));
        QVERIFY(rows.contains("[日中]a/b[x\\y]"));
        QVERIFY(rows.contains("href=\"|RIHAN-┍%&lt;b&gt;\""));
        QVERIFY(rows.contains("[日中]ガ[<b>]"));
        QVERIFY(rows.contains("·解释中包含“q”的项目："));
        d.settings[QStringLiteral("JSMS")] = QStringLiteral("2");
        QVERIFY(d.run("q").contains("·解释/其他内容中包含“q”的项目："));
    }

    void emptyQueryDoesNothing()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(smallDictionary()));
        // A marker text, so that a pane left untouched can be told from one written anew.
        d.panes.main = "before";
        // SearchDictionary takes the query by reference and may rewrite it, hence a named variable
        // instead of a literal.
        QString q;
        d.search->SearchDictionary(q);
        QCOMPARE(d.panes.main, QString("before"));
        QCOMPARE(d.frame->historyCount(), 0);
    }

    void blanksOnlyListEverything()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(smallDictionary()));
        d.settings[QStringLiteral("FYJS")] = QStringLiteral("FALSE");
        QString q = QStringLiteral("   ");
        d.search->SearchDictionary(q);
        // The blanks come back to the caller as stars, a pattern that any text meets, so all ten
        // records are listed.
        QCOMPARE(q, QString("**"));
        QCOMPARE(rowKeys(d.panes.main).size(), 10);
    }

    void paging_data()
    {
        QTest::addColumn<int>("matches");
        QTest::addColumn<QList<int>>("pages"); // rows of each search of the same query
        QTest::addColumn<QList<bool>>("continued");
        // The third page is the last, so a fourth search of the same query starts at the top
        // again.
        QTest::newRow("250 matches") << 250 << QList<int>{100, 100, 50, 100} << QList<bool>{true, true, false, true};
        // Exactly one full page leaves nothing to continue: no link is offered, and the repeated
        // search shows the first page again.
        QTest::newRow("100 matches") << 100 << QList<int>{100, 100} << QList<bool>{false, false};
        QTest::newRow("101 matches") << 101 << QList<int>{100, 1, 100} << QList<bool>{true, false, true};
    }
    void paging()
    {
        QFETCH(int, matches);
        QFETCH(QList<int>, pages);
        QFETCH(QList<bool>, continued);
        SearchFixture::Dictionary d;
        QVERIFY(d.open(numbered(matches, "页码")));
        int first = 0;
        for (int i = 0; i < pages.size(); ++i) {
            const QString page = d.run("页");
            const QStringList keys = rowKeys(page);
            QCOMPARE(keys.size(), pages[i]);
            QCOMPARE(keys.first(), QStringLiteral("k%1%页码").arg(first, 4, 10, QLatin1Char('0')));
            QCOMPARE(page.contains("href=\"|JSA\""), continued[i]);
            // The note must be the very first thing on a page that was cut, and absent from one
            // that was not.
            QCOMPARE(page.startsWith(AppendHtmlLine(
                         "由于检索结果较多，此页未能完全显示，请点击下面的连接或检索按钮继续检索。", {}, false, 5)),
                     continued[i]);
            QCOMPARE(d.search->ResultCount(), 0);
            // Start of the next expected page: with 250 matches it runs 0, 100, 200 and, after the
            // page without a link, back to 0.
            first = continued[i] ? first + 100 : 0;
        }
    }

    void pagingOffListsEverything()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(numbered(150, "页码")));
        d.settings[QStringLiteral("FYJS")] = QStringLiteral("FALSE");
        QCOMPARE(rowKeys(d.run("页")).size(), 150);
        QCOMPARE(d.search->ResultStart(), 0);
    }

    // Exact matches do not count towards the 100 rows of a page: the first page holds its exact
    // rows and 100 containing ones, the second the remaining 20, and the third search starts over.
    void exactMatchesAllOnTheFirstPage_data()
    {
        QTest::addColumn<QString>("jsms");
        QTest::addColumn<QString>("paged");
        QTest::addColumn<QList<int>>("containingRows"); // of each search of the same query
        QTest::newRow("standard, paged") << "0" << "TRUE" << QList<int>{100, 20, 100};
        QTest::newRow("full text, paged") << "2" << "TRUE" << QList<int>{100, 20, 100};
        QTest::newRow("standard, one page") << "0" << "FALSE" << QList<int>{120, 120};
    }
    void exactMatchesAllOnTheFirstPage()
    {
        QFETCH(QString, jsms);
        QFETCH(QString, paged);
        QFETCH(QList<int>, containingRows);
        // 120 entries holding the word sort before the entries that are the word.
        QList<EntryRecord> records;
        // あい sorts before する, so a walk in sort order has its 100 containing rows before it meets
        // an exact match. The first page must show the exact ones all the same.
        for (int i = 0; i < 120; ++i)
            records.append(typed(QStringLiteral("あい%1").arg(i, 3, 10, QLatin1Char('0')), "愛する"));
        // The two equal pairs of する without a written form become one row. ずる and スル must appear
        // in no group: if they were taken as containing する, the count would rise above 120.
        records += {typed("する", "為る"), typed("する", ""), typed("する", ""), typed("ずる", "狡る"),
                    typed("スル", "")};
        SearchFixture::Dictionary d;
        QVERIFY(d.open(records));
        d.settings[QStringLiteral("JSMS")] = jsms;
        d.settings[QStringLiteral("FYJS")] = paged;
        const QString exactHeading = QStringLiteral("·与“する”精确匹配的项目：");
        for (int i = 0; i < containingRows.size(); ++i) {
            const QString page = d.run("する");
            // With paging, the runs 0 and 2 start at the top and run 1 is the second page; without
            // paging each run is a first page.
            const bool firstPage = i != 1 || paged != QLatin1String("TRUE");
            const bool cut = containingRows[i] == 100 && paged == QLatin1String("TRUE");
            QStringList groups = groupsOf(page).split('|');
            if (cut)
                groups.removeFirst(); // the title, below the note and the continue link
            if (firstPage) {
                // Every exact match, the same pair twice in a row once, other spellings not.
                QVERIFY(page.contains(exactHeading));
                // Taking the exact group off the list leaves the containing group in front, as it
                // already is on a later page, so the checks below serve both.
                QCOMPARE(groups.takeFirst(), QString("する%,する%為る"));
            } else {
                QVERIFY2(!page.contains(exactHeading), qPrintable(page));
            }
            const QStringList containing = groups.takeFirst().split(',');
            QCOMPARE(containing.size(), containingRows[i]);
            QCOMPARE(containing.first(), QStringLiteral("あい%1%愛する").arg(firstPage ? 0 : 100, 3, 10, QLatin1Char('0')));
            QCOMPARE(page.contains("href=\"|JSA\""), cut);
        }
    }

    void exactMatchMustMeetThePattern()
    {
        // "#" stands for a digit in the standard search: "C#" equals the reading but is not
        // like "*C#*", so it is no match at all.
        SearchFixture::Dictionary d;
        QVERIFY(d.open({typed("C#", "", "[1.1]x"), typed("C1", "", "[1.1]y")}));
        // C1 meets the pattern through its digit but does not hold the characters "C#", so it
        // belongs to neither of the first two groups.
        QCOMPARE(groupsOf(d.run("C#")), QString("[空]|[空]|C1%"));
    }

    void pagingRestartsForAnotherQueryOrMode_data()
    {
        QTest::addColumn<QString>("secondQuery");
        QTest::addColumn<QString>("secondJsms");
        QTest::newRow("another query") << "k" << "0";
        QTest::newRow("another mode") << "页" << "2";
    }
    void pagingRestartsForAnotherQueryOrMode()
    {
        QFETCH(QString, secondQuery);
        QFETCH(QString, secondJsms);
        SearchFixture::Dictionary d;
        QVERIFY(d.open(numbered(150, "页码")));
        QCOMPARE(rowKeys(d.run("页")).size(), 100);
        // The first page was cut, so the search is set to go on at match 100. That position is
        // valid for the same query in the same mode only.
        QCOMPARE(d.search->ResultStart(), 100);
        d.settings[QStringLiteral("JSMS")] = secondJsms;
        const QStringList keys = rowKeys(d.run(secondQuery));
        QCOMPARE(keys.size(), 100);
        // k0100 as the first key would mean that the position of the earlier search had been
        // carried over.
        QCOMPARE(keys.first(), QString("k0000%页码"));
    }

    void escAfterMatches_data()
    {
        QTest::addColumn<int>("k");
        QTest::newRow("after 1") << 1;
        QTest::newRow("after 37") << 37;
    }
    void escAfterMatches()
    {
        QFETCH(int, k);
        SearchFixture::Dictionary d;
        QVERIFY(d.open(numbered(250, "页码")));
        // The pump is called during the walk with the number of matches so far, so the stop is
        // requested at a known match instead of by time.
        d.search->setEventPump([&](int matches) {
            if (matches == k)
                d.search->setAbortSearch(true);
        });
        const QString page = d.run("页");
        // The walk ends before another match is added: a stop after 37 leaves 37 rows.
        QCOMPARE(rowKeys(page).size(), k);
        QVERIFY(page.contains("[标准检索]（由于中止了检索操作，此结果可能是不完全的。）"));
        QVERIFY(!page.contains("href=\"|JSA\""));
        // A stopped search is not continued: no link and a position of zero. The stop request
        // itself stays set until another search begins.
        QCOMPARE(d.search->ResultStart(), 0);
        QVERIFY(d.search->AbortSearch());
        // The next search starts at the top again and clears the request.
        d.search->setEventPump([](int) {});
        const QStringList again = rowKeys(d.run("页"));
        QCOMPARE(again.size(), 100);
        QCOMPARE(again.first(), QString("k0000%页码"));
        QVERIFY(!d.search->AbortSearch());
    }

    void progressCountsMatchesModulo100()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(numbered(150, "页码")));
        d.settings[QStringLiteral("FYJS")] = QStringLiteral("FALSE");
        QList<int> seen;
        // Samples count only while the progress display is visible. The value wraps at 100, so 150
        // matches pass through 99 and 0 and end at 50, while the number of steps is the full 150.
        d.search->setEventPump([&](int) {
            if (d.panes.progressVisible)
                seen.append(d.panes.progressValue);
        });
        d.run("页");
        QCOMPARE(d.panes.progressSteps, 150);
        QCOMPARE(d.panes.progressValue, 50);
        QVERIFY(seen.contains(99) && seen.contains(0));
        QVERIFY(!d.panes.progressVisible);
    }

    void inProgressPageOffersTheStop()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(smallDictionary()));
        QString during;
        // The page has to be copied while the search runs, since the finished result replaces it
        // in the same pane.
        d.search->setEventPump([&](int) { during = d.panes.main; });
        d.run("水");
        QVERIFY(during.startsWith("<P>正在检索，请稍候...</p>"));
        QVERIFY(during.contains("href=\"|CANCEL\""));
        QVERIFY(during.contains("[点击此处或按ESC按键中止]"));
    }

    void samePairListedOnceOrTwice_data()
    {
        QTest::addColumn<QStringList>("sortKeys"); // jiamingB of the three records
        QTest::addColumn<int>("rows");
        // Records 1 and 3 share reading and written form; record 2 is another match.
        QTest::newRow("next to each other") << QStringList{"a1", "a2", "b"} << 2;
        // A pair is dropped only when it directly repeats the row before it. With these keys い
        // sorts between the two あ records, so the second あ is listed again.
        QTest::newRow("another match between") << QStringList{"a1", "b", "a2"} << 3;
    }
    void samePairListedOnceOrTwice()
    {
        QFETCH(QStringList, sortKeys);
        QFETCH(int, rows);
        QList<EntryRecord> records = {typed("あ", "字", "[1.1]m"), typed("あ", "字", "[1.1]m"),
                                      typed("い", "字", "[1.1]m")};
        for (int i = 0; i < 3; ++i)
            records[i].jiamingB = sortKeys[i];
        SearchFixture::Dictionary d;
        QVERIFY(d.open(records));
        QCOMPARE(rowKeys(d.run("m")).size(), rows);
    }

    void lookupDuringAWalkStopsItAndRunsAfter()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(numbered(250, "页码")));
        d.panes.main = "covered";
        LookupRunner runner(*d.search);
        int asked = 0;
        d.search->setEventPump([&](int matches) {
            // Asks once, at the fifth match. The inner call comes while the runner is still busy
            // with the outer one, so it stops that walk and its own job waits until the walk has
            // ended.
            if (matches == 5 && asked++ == 0)
                runner.run([&] { d.run("k0200"); });
        });
        runner.run([&] { d.run("页"); });
        // Both jobs are done when the outer call returns; the caller has nothing left to wait for.
        QVERIFY(!runner.isBusy());
        // Only the second search made a page and a history step.
        QCOMPARE(d.frame->historyCount(), 1);
        QCOMPARE(rowKeys(d.panes.main), QStringList{"k0200%页码"});
        // The stopped walk over 250 matches leaves no position behind that a later search could go
        // on from.
        QCOMPARE(d.search->ResultStart(), 0);
    }
};

YOMIRA_TEST(SearchDictionaryTest)
#include "tst_SearchDictionary.moc"
