/*
 * Checks AppendixList, which lists the dictionary entries whose categories contain a given text
 * and writes them as rows of links. The tests compare whole headings and the keys of the rows, and
 * also the history count and page kind of the frame. The list calls an event pump once for its
 * loading page and then after each row, and several tests put code into that pump to stop the
 * list, to disturb the records or to ask for a lookup while it is running. Link commands are
 * tested through a LinkDispatcher.
 */
#include "lists/AppendixList.h"
#include "pages/LinkDispatcher.h"
#include "text/ListLine.h"
#include "search/LookupRunner.h"
#include "fixtures/SearchFixture.h"
#include "TestRegistry.h"

#include <QTest>

using SearchFixture::rowKeys;
using SearchFixture::typed;

namespace {

// Passes the record through storedFromTyped(), so the dictionary holds store forms while the tests
// are written in typed ones.
EntryRecord categorised(const QString &reading, const QString &written, const QString &categories,
                        bool hanri = false)
{
    EntryRecord typedRecord;
    typedRecord.jiaming = reading;
    typedRecord.hanzi = written;
    typedRecord.fenlei = categories;
    typedRecord.hanri = hanri;
    return DictionaryAppender::storedFromTyped(typedRecord);
}

QList<EntryRecord> appendixDictionary()
{
    // Some entries are near misses: axxb would match a*b, and 何か would match 何?, if the category
    // were read as a wildcard pattern. The tests expect neither of them in the list.
    QList<EntryRecord> records = {
        categorised("あさ", "朝", "时间 标准日语"),
        categorised("あさ", "朝", "时间"), // a neighbour repeating the pair
        categorised("いぬ", "犬", "动物"),
        categorised("うみ", "海", "日语语法 自然"),
        categorised("かさ", "傘", "日语"),
        categorised("カメラ", "", "日用品 日语"),
        categorised("ガイド", "", "ガイド"),
        categorised("しーしゃーぷ", "C#", "C# 编程"),
        categorised("しーえっくす", "CX", "CX 编程"),
        categorised("あすた", "", "a*b"),
        categorised("あぶ", "", "axxb"),
        categorised("なに", "", "何?"),
        categorised("なにか", "", "何か"),
        categorised("いっつ", "", "it's"),
        categorised("shui", "水", "自然 中文", true),
        categorised("x", "X", "分开"),
        categorised("y", "Y", "分开"),
        categorised("x", "X", "分开"), // the same pair again, apart from the first
    };
    // Sorted apart by the typed reading only.
    records[15].jiamingB = QStringLiteral("p1");
    // p1, p2 and p3 put y between the two equal x pairs, so these are not neighbours in the sorted
    // list. The indexes 15 to 17 are the last three records and shift when a record is inserted
    // before them.
    records[16].jiamingB = QStringLiteral("p2");
    records[17].jiamingB = QStringLiteral("p3");
    return records;
}

// appendix is built from parts of d. It is declared after d and so destroyed before it.
struct AppendixFixture
{
    SearchFixture::Dictionary d;
    std::unique_ptr<AppendixList> appendix;

    bool open(const QList<EntryRecord> &records = appendixDictionary())
    {
        if (!d.open(records))
            return false;
        appendix = std::make_unique<AppendixList>(d.panes, *d.frame, d.dictRs, *d.search);
        appendix->setListTemplate(QStringLiteral("<L>[@L]</L>"));
        // Does nothing by default; tests that act in the middle of a list set their own.
        appendix->setEventPump([] {});
        return true;
    }

    // ShowAppendixList() changes the text it is given, so it gets a copy and callers can pass
    // literals. The result is the page now in the main pane.
    QString show(const QString &category)
    {
        QString c = category;
        appendix->ShowAppendixList(c);
        return d.panes.main;
    }
};

// The note stands after the bold title and tells why a list may be incomplete.
QString heading(const QString &category, const QString &note = {})
{
    return AppendHtmlLine("<B>附录：" + category + "</B>" + note, QString(), false, 5);
}

// An entry row of the list.
QString row(const QString &text, const QString &link, bool japanese)
{
    QString line;
    AppendListRow(line, text, link, japanese);
    return line;
}

QString backAndRule()
{
    return AppendHtmlLine("-[返回]-", "FULU", false, 0) + AppendHtmlLine("-", QString(), false, 0);
}

} // namespace

class AppendixListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void categories_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("keys");

        QTest::newRow("substring of the categories, duplicate neighbours once")
            << "日语" << QStringList{"あさ%朝", "うみ%海", "かさ%傘", "カメラ%"};
        // Both あさ records hold this category and are neighbours, so they give a single row.
        QTest::newRow("another category") << "时间" << QStringList{"あさ%朝"};
        // Only neighbours are merged: x, y, x stays three rows.
        QTest::newRow("the same pair apart is listed twice") << "分开" << QStringList{"x%X", "y%Y", "x%X"};
        QTest::newRow("Chinese entry") << "中文" << QStringList{"shui%水"};
        QTest::newRow("# is plain text") << "C#" << QStringList{"しーしゃーぷ%C#"};
        QTest::newRow("* is plain text") << "a*b" << QStringList{"あすた%"};
        QTest::newRow("? is plain text") << "何?" << QStringList{"なに%"};
        QTest::newRow("[ is plain text") << "[日" << QStringList{};
        QTest::newRow("letter case ignored") << "c#" << QStringList{"しーしゃーぷ%C#"};
        QTest::newRow("single quote") << "it's" << QStringList{"いっつ%"};
        QTest::newRow("voiced katakana in store form") << "ガイド" << QStringList{"┍イ┳%"};
        QTest::newRow("no entry holds it") << "宇宙" << QStringList{};
    }
    void categories()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, keys);
        AppendixFixture f;
        QVERIFY(f.open());
        const QString page = f.show(category);
        // The category is escaped in the heading because it is shown as html.
        const QString top = "<L>" + heading(category.toHtmlEscaped()) + backAndRule();
        QCOMPARE(page.left(top.size()), top);
        QCOMPARE(rowKeys(page), keys);
        // An empty list puts its note directly behind the rule line, with no row between.
        if (keys.isEmpty())
            QVERIFY(page.endsWith(backAndRule() + "[空]</L>"));
        // This holds for the rows without any key as well: an empty result is still a list page
        // and one history step.
        QCOMPARE(f.d.frame->historyCount(), 1);
        QCOMPARE(f.d.frame->pageKind(), int(PageFrame::PageKindList));
        QVERIFY(!f.d.panes.progressVisible);
    }

    void rows()
    {
        AppendixFixture f;
        QVERIFY(f.open());
        QString category = "日语";
        f.appendix->ShowAppendixList(category);
        const QString page = f.d.panes.main;
        // The link carries the key reading%written. With an empty written form the text has no
        // brackets, while the key keeps its percent sign.
        QVERIFY(page.contains(row("かさ[傘]", "RIHAN-かさ%傘", true)));
        QVERIFY(page.contains(row("カメラ", "RIHAN-カメラ%", true))); // empty written form
        f.show("ガイド");
        // The text is in display form and the key in store form, so the link finds the entry under
        // the key it is stored with.
        QVERIFY(f.d.panes.main.contains(row("ガイド", "RIHAN-┍イ┳%", true)));
        f.show("中文");
        QVERIFY(f.d.panes.main.contains(row("shui[水]", "RIHAN-shui%水", false)));
    }

    // The argument is passed by reference and comes back converted, which is why the test keeps a
    // variable of its own.
    void categoryBecomesItsStoreForm()
    {
        AppendixFixture f;
        QVERIFY(f.open());
        QString category = "ガイド";
        f.appendix->ShowAppendixList(category);
        QCOMPARE(category, QString("┍イ┳"));
        QVERIFY(f.d.panes.main.contains("<B>附录：ガイド</B>")); // shown in display form
    }

    void emptyCategoryDoesNothing()
    {
        AppendixFixture f;
        QVERIFY(f.open());
        // A text no list would produce, so that a page written by mistake is noticed.
        f.d.panes.main = "covered";
        f.show(QString());
        QCOMPARE(f.d.panes.main, QString("covered"));
        QCOMPARE(f.d.frame->historyCount(), 0);
    }

    void stopKeepsTheRowsFoundSoFar()
    {
        AppendixFixture f;
        QVERIFY(f.open());
        // The flag is set before the list begins. The list must clear it at its start, or it would
        // end without rows.
        f.d.search->setAbortSearch(true); // an earlier stop does not count
        int pumps = 0;
        f.appendix->setEventPump([&] {
            // Call 1 belongs to the loading page, call 2 to あさ and call 3 to うみ. The stop set in
            // call 3 keeps these two and leaves out かさ and カメラ.
            if (++pumps == 3) // the loading page, then two rows
                f.d.search->setAbortSearch(true);
        });
        const QString page = f.show("日语");
        QVERIFY(page.startsWith("<L>" + heading("日语", "（由于中止了加载操作，此结果可能是不完全的。）") + backAndRule()));
        QCOMPARE(rowKeys(page), (QStringList{"あさ%朝", "うみ%海"}));
        QCOMPARE(f.d.frame->historyCount(), 1);
    }

    void loadingPageOffersTheStop()
    {
        AppendixFixture f;
        QVERIFY(f.open());
        QString loading;
        // Keeps only the page seen at the first call, since later calls find the same pane.
        f.appendix->setEventPump([&] {
            if (loading.isEmpty())
                loading = f.d.panes.main;
        });
        f.show("日语");
        QCOMPARE(loading, "<L><P>正在加载附录内容，请稍候...</p>"
                              + AppendHtmlLine("[点击此处或按ESC按键中止]", "CANCEL", false, 0) + "</L>");
    }

    void readFailureIsNoted()
    {
        AppendixFixture f;
        QVERIFY(f.open());
        bool added = false;
        int pumps = 0;
        f.appendix->setEventPump([&] {
            // The second call comes after the row for あさ. Adding a record then changes the records
            // the list is reading, and the test expects the list to end with the read error note
            // and this one row.
            if (++pumps == 2 && !added) { // after the first row
                added = true;
                // A failed check in here returns from the lambda only; the test around it goes on
                // but counts as failed.
                QVERIFY(f.d.dictRs.AddNew());
                QVERIFY(f.d.dictRs.Update());
            }
        });
        const QString page = f.show("日语");
        QVERIFY(page.startsWith("<L>" + heading("日语", "（读取词典时出错，此结果可能是不完全的。）")));
        QCOMPARE(rowKeys(page), QStringList{"あさ%朝"});

        // With the records closed nothing can be read at all. This must give the same note and not
        // look like a category without entries.
        f.d.dictRs.Close();
        QVERIFY(f.show("日语").contains("（读取词典时出错，此结果可能是不完全的。）"));
    }

    void lookupAskedDuringTheListStopsItAndRunsAfter()
    {
        AppendixFixture f;
        QVERIFY(f.open());
        LookupRunner runner(*f.d.search);
        f.appendix->setLookupRunner(runner);
        f.d.panes.main = "covered";
        int pumps = 0;
        f.appendix->setEventPump([&] {
            // The lookup is asked for while the list is still being built. The runner holds it
            // back and stops the list, and the search runs once the list has returned, so the pane
            // ends with the result for 犬.
            if (++pumps == 2)
                runner.run([&] { f.d.run("犬"); });
        });
        f.show("日语");
        QVERIFY(!runner.isBusy());
        QCOMPARE(rowKeys(f.d.panes.main), QStringList{"いぬ%犬"});
        // The stopped list must not add a step, or going back would lead to a page the user never
        // saw finished.
        QCOMPARE(f.d.frame->historyCount(), 1); // only the search made a step
    }

    void linkWord()
    {
        AppendixFixture f;
        QVERIFY(f.open());
        LinkDispatcher dispatcher(*f.d.frame);
        registerAppendixCommands(dispatcher, *f.appendix);
        QString url = "about:blank|JS-时间";
        dispatcher.RunLinkCommand(url);
        // Everything up to and including the bar is cut from the address in place. The rest after
        // JS- is the category to list.
        QCOMPARE(url, QString("JS-时间"));
        QCOMPARE(rowKeys(f.d.panes.main), QStringList{"あさ%朝"});
    }
};

YOMIRA_TEST(AppendixListTest)
#include "tst_AppendixList.moc"
