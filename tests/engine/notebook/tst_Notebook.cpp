/*
 * Checks the notebook from its key format up to whole commands. The first tests need only key
 * strings, row markup and an entry view; the later ones open a temporary notebook file with given
 * keys, send links through the dispatcher and compare the main pane, the history steps and the
 * keys read back from the file. Commands that change the notebook go out as sealed links, and
 * adding or deleting takes two steps, a question and then the command behind its OK link. The
 * event pump lets a test step in while the list page is being built.
 */
#include "NotebookFixture.h"
#include "notebook/NotebookKey.h"
#include "notebook/NotebookRows.h"
#include "pages/LinkSeal.h"
#include "fixtures/SearchFixture.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// These two strings are compared as part of whole pages, so any change to the page's markup has to
// be made here as well.
const QString Rule = QStringLiteral("<hr noshade size=1 color=#C0C0C0>");
const QString Heading = QStringLiteral("<p align=\"center\"><b>生词本</b>");

// Builds the expected list page in the order of the given keys, with the note between heading and
// rule. Rows come from NotebookRows::row itself, so these comparisons cover which rows appear and
// where; the markup of a row is pinned down by rowLines alone.
QString listPage(const QString &note, const QStringList &keys)
{
    QString rows;
    for (const QString &key : keys)
        rows += NotebookRows::row(key);
    return "<list>" + Heading + note + Rule + rows + "</list>";
}

} // namespace

class NotebookTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keySplitting_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("wellFormed");
        // The parts are reading, written form and direction joined by slashes, so an empty key
        // gives just the two slashes.
        QTest::addColumn<QString>("parts");
        QTest::newRow("japanese") << "かな%仮名|RH" << true << "かな/仮名/RH";
        QTest::newRow("no written form") << "あい%|HR" << true << "あい//HR";
        QTest::newRow("no direction") << "a%b" << true << "a/b/";
        // Only the first bar after the percent sign separates: a%b|c|d splits into a, b and c|d.
        QTest::newRow("bar after the written form belongs to the direction") << "a%b|c|d" << true << "a/b/c|d";
        QTest::newRow("empty") << "" << false << "//";
        // Without a percent sign nothing is split off, not even at the bar, and the whole key
        // becomes the reading.
        QTest::newRow("no percent") << "かな|RH" << false << "かな|RH//";
        // The percent sign is looked for first, so the earlier bar stays in the reading か|な. The
        // split works, but the key is not well formed.
        QTest::newRow("bar before percent") << "か|な%仮名|RH" << false << "か|な/仮名/RH";
    }
    void keySplitting()
    {
        QFETCH(QString, key);
        QFETCH(bool, wellFormed);
        QFETCH(QString, parts);
        QCOMPARE(NotebookKey::isWellFormed(key), wellFormed);
        // Splitting also returns parts for a malformed key, so callers have to ask isWellFormed
        // separately.
        const NotebookKey split = NotebookKey::split(key);
        QCOMPARE(split.reading + "/" + split.written + "/" + split.direction, parts);
    }

    // The delete link carries the seal before its bar; the entry link starts with the bare bar and
    // leaves out the direction. The text turns ┍ into ガ and ┈ into a slash, while both links keep
    // the stored characters.
    void rowLines()
    {
        // Display form and unescaped in the text, as stored in the link, attribute-escaped.
        QCOMPARE(NotebookRows::row("┍ラ┈ス%\"a&b\"|RH"),
                 QString("<p style=\"margin-top: 0; margin-bottom: 0\"><a href=\"" + LinkSeal::seal() + "|SHANCHUSHENGCIBEN-┍ラ┈ス%&quot;a&amp;b&quot;|RH\">"
                         "<span lang=\"ZH-CN\">[删除]</span></a></font>"
                         "<span lang=\"ZH-CN\">&nbsp;&nbsp;</span></font>"
                         "<font face=\"MS Gothic\"><a href=\"|RIHAN-┍ラ┈ス%&quot;a&amp;b&quot;\"><span lang=\"JA\">"
                         "ガラ/ス[\"a&b\"]</span></a></font></p>"));
        // The direction picks the language of the text: HR gives ZH-CN, RH gives JA.
        QVERIFY(NotebookRows::row("ai4%爱|HR").contains("<a href=\"|RIHAN-ai4%爱\"><span lang=\"ZH-CN\">ai4[爱]<"));
        QVERIFY(NotebookRows::row("あい%|RH").contains("<span lang=\"JA\">あい</span>"));
    }

    // Every entry opens from its notebook row, voiced katakana and slashes included.
    void rowLinksOpenTheirEntries_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("written");
        QTest::newRow("voiced katakana in the written form") << "がらす" << "ガラス";
        QTest::newRow("katakana reading, no written form") << "ガラス" << "";
        QTest::newRow("slash and backslash") << "か/な" << "仮\\名";
    }
    void rowLinksOpenTheirEntries()
    {
        QFETCH(QString, reading);
        QFETCH(QString, written);
        SearchFixture::Dictionary d;
        const EntryRecord stored = SearchFixture::typed(reading, written, "[1.1]意味");
        QVERIFY(d.open({stored}));
        // Built from the stored fields, not from the typed ones, because the link has to carry the
        // characters the dictionary is searched by.
        const QString key = NotebookKey::of(stored.jiaming, stored.hanzi, false);
        const QString row = NotebookRows::row(key);
        // 7 is the length of |RIHAN-. The argument is cut out without decoding character
        // references, so the test data must not contain characters that get escaped.
        const qsizetype start = row.indexOf("|RIHAN-") + 7;
        const QString argument = row.mid(start, row.indexOf('"', start) - start);
        d.view->ShowEntry(argument, {}, EntryView::ByKey);
        QVERIFY2(d.panes.main.contains("意味"), qPrintable(argument + " -> " + d.panes.main));
        // The opened entry must yield the very key it was opened from; otherwise adding it again
        // would not find it in the notebook.
        QCOMPARE(d.frame->currentNotebookKey(), key);
    }

    void askAdd_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        // A new key only brings up the question. Its OK link carries the sealed command that does
        // the adding.
        QTest::newRow("new key asks") << QStringList{} << "かな%仮名|RH"
                                      << "<Q>问题|您确定要将此条目加入生词本？|<a href=\"" + LinkSeal::sealed("TIANJIASHENGCIB")
                                             + "\">OK</a></Q>";
        QTest::newRow("present key") << QStringList{"かな%仮名|RH"} << "かな%仮名|RH"
                                     << "<M>提示|该词汇已经在生词本中存在。</M>";
        // Keys are compared without regard to letter case, so ABC% counts as already present
        // beside abc%.
        QTest::newRow("present, letter case ignored") << QStringList{"abc%|HR"} << "ABC%|HR"
                                                      << "<M>提示|该词汇已经在生词本中存在。</M>";
        QTest::newRow("no entry shown yet") << QStringList{} << ""
                                            << "<M>提示|当前页面没有可以加入生词本的词条。</M>";
        // A malformed key is answered like a page without an entry.
        QTest::newRow("no percent") << QStringList{} << "かな|RH" << "<M>提示|当前页面没有可以加入生词本的词条。</M>";
    }
    void askAdd()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, key);
        QFETCH(QString, page);
        NotebookFixture::Notebook n;
        QVERIFY(n.open(stored));
        n.showPage("<entry/>", PageFrame::PageKindEntry);
        // The key belongs to the history step of the shown page, and the add command takes it from
        // there.
        n.frame->setNotebookKey(n.frame->historyPos(), key);
        n.runOwn("TIANJIASHENGCI");
        QCOMPARE(n.panes.main, page);
        // Asking alone must leave the file as it was.
        QCOMPARE(n.storedKeys(), stored);
    }

    void addThroughTheConfirmation()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"あい%愛|RH"}));
        n.showPage("<entry/>", PageFrame::PageKindEntry);
        n.frame->setNotebookKey(n.frame->historyPos(), "it's%|RH");
        n.runOwn("TIANJIASHENGCI");
        n.clickOk();
        // The confirmation returns to the entry page, whose step still has its key, so the add
        // command can be repeated below.
        QCOMPARE(n.panes.main, QString("<entry/>"));
        QCOMPARE(n.storedKeys(), QStringList({"あい%愛|RH", "it's%|RH"}));
        // A second add of the same key, asked or confirmed, stores nothing.
        n.runOwn("TIANJIASHENGCI");
        QCOMPARE(n.panes.main, QString("<M>提示|该词汇已经在生词本中存在。</M>"));
        // Sends the confirmed command without the question. It has to look for the key again
        // itself, since the key may have been stored after the question was shown.
        n.runOwn("TIANJIASHENGCIB");
        QCOMPARE(n.panes.main, QString("<M>提示|该词汇已经在生词本中存在。</M>"));
        QCOMPARE(n.storedKeys().size(), 2);
    }

    void malformedKeysAreNeverStored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << "";
        QTest::newRow("no percent") << "かな|RH";
        QTest::newRow("bar before percent") << "か|な%仮名|RH";
    }
    void malformedKeysAreNeverStored()
    {
        QFETCH(QString, key);
        NotebookFixture::Notebook n;
        QVERIFY(n.open());
        // Called directly, so the check made before the question plays no part; storing must
        // refuse such a key by itself.
        n.notebook->AddToNotebook(key);
        QString rows;
        QCOMPARE(n.notebook->importKey(key, rows), ::Notebook::ImportResult::Refused);
        // A refused key must not leave a row behind for the page either.
        QVERIFY(rows.isEmpty());
        QVERIFY(n.storedKeys().isEmpty());
    }

    void showEmptyNotebook()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open());
        n.run("|SHENGCIBEN");
        QCOMPARE(n.panes.main, listPage({}, {}));
        QCOMPARE(n.frame->pageKind(), int(PageFrame::PageKindNotebook));
        QCOMPARE(n.frame->historyCount(), 1);
        QVERIFY(!n.panes.progressVisible);
    }

    void showRowsInKeyOrderAndRepairOldRows()
    {
        NotebookFixture::Notebook n;
        // Stored out of order, with one key that lacks the percent sign. Showing the notebook
        // sorts the rows and rewrites that key.
        QVERIFY(n.open({"かな%仮名|RH", "かな|RH", "あい%|RH"}));
        n.run("|SHENGCIBEN");
        // The rewritten key has a warning as its reading, the old reading かな as its written form
        // and HR as its direction, which makes it well formed and shows it as Chinese text.
        const QString repaired = "这是一个由于0325版的BUG而生成的词条，不能使用，请删除它。->%かな|HR";
        QCOMPARE(n.panes.main, listPage({}, {"あい%|RH", "かな%仮名|RH", repaired}));
        QVERIFY(n.panes.main.contains("<span lang=\"ZH-CN\">这是一个由于0325版的BUG而生成的词条，不能使用，请删除它。->[かな]<"));
        // The rewriting reaches the file, not just the page: the new key is there and the old one
        // is gone.
        QVERIFY(n.storedKeys().contains(repaired));
        QVERIFY(!n.storedKeys().contains("かな|RH"));
    }

    void abortKeepsTheRowsSoFar()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH", "b%|RH", "c%|RH", "d%|RH"}));
        int rows = 0;
        n.notebook->setEventPump([&] {
            if (++rows == 3) // the pump after the loading page, then after the first two rows
                n.search->setAbortSearch(true);
        });
        n.search->setAbortSearch(true); // a stop left over from an earlier search counts for nothing
        n.run("|SHENGCIBEN");
        // The third pump comes after row b, so c and d are left out, and the note above the rule
        // tells that the list was cut short.
        QCOMPARE(n.panes.main, listPage(NotebookRows::abortNote(), {"a%|RH", "b%|RH"}));
        QVERIFY(!n.panes.progressVisible);
    }

    void aBuildStartedDuringABuildTakesOver()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH", "b%|RH"}));
        bool nested = false;
        // The flag is set before the inner build starts, because that build pumps too and would
        // otherwise start another one. The inner build finishes first and already contains c.
        n.notebook->setEventPump([&] {
            if (!nested) {
                nested = true;
                n.notebook->AddToNotebook("c%|RH");
                n.notebook->ShowNotebook();
            }
        });
        n.notebook->ShowNotebook();
        // The outer build must drop its result when it resumes: a second step or a page with only
        // a and b would mean it had written over the newer one.
        QCOMPARE(n.frame->historyCount(), 1);
        QCOMPARE(n.panes.main, listPage({}, {"a%|RH", "b%|RH", "c%|RH"}));
    }

    void progressEveryTenthRow()
    {
        QStringList keys;
        for (int i = 0; i < 25; ++i)
            keys.append(QString("k%1%|RH").arg(i, 2, 10, QChar('0')));
        NotebookFixture::Notebook n;
        QVERIFY(n.open(keys));
        n.run("|SHENGCIBEN");
        // 25 rows give steps at 10 and 20 only.
        QCOMPARE(n.panes.progressSteps, 2);
        QCOMPARE(n.panes.progressValue, 20);
        QVERIFY(!n.panes.progressVisible);
    }

    void deleteRemovesExactlyThatRow_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("deleted");
        // Each row of this table pairs the key with a neighbour that a loose search could take for
        // it. Here テスト is the tail of コンテスト.
        QTest::newRow("テスト, not コンテスト") << QStringList{"コンテスト%|RH", "テスト%|RH"} << "テスト%|RH";
        QTest::newRow("key inside a longer one after it") << QStringList{"テスト%|RH", "テスト%試験|RH"} << "テスト%|RH";
        // b% is what follows the blank in the deleted key, so a search that broke the key at
        // blanks would hit the wrong row.
        QTest::newRow("blank in the key") << QStringList{"a b%|RH", "b%|RH"} << "a b%|RH";
        QTest::newRow("quote and markup characters") << QStringList{"it's%<b>&|HR", "x%|HR"} << "it's%<b>&|HR";
    }
    void deleteRemovesExactlyThatRow()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, deleted);
        NotebookFixture::Notebook n;
        QVERIFY(n.open(keys));
        // Gives the history a step before the notebook; the list must be the second step for the
        // back and forward check at the end.
        n.showPage("<home/>");
        n.run("|SHENGCIBEN");
        QStringList left = keys;
        left.removeAll(deleted);
        // The page and the file are both compared with this list. Every row above leaves a single
        // key, so sorting matters only once longer rows are added.
        std::sort(left.begin(), left.end());

        // The row's own delete link, then the confirmation's OK link.
        n.run(n.linkOnPage("SHANCHUSHENGCIBEN-" + deleted));
        QCOMPARE(n.panes.main, QString("<Q>问题|您确定要将此条目从生词本中删除？|<a href=\"" + LinkSeal::seal() + "|SHANCHUSHENGCIBENB-"
                                       + deleted.toHtmlEscaped() + "\">OK</a></Q>"));
        n.clickOk();
        QCOMPARE(n.panes.main, listPage({}, left));
        QCOMPARE(n.storedKeys(), left);
        // The stored history step changed with it.
        QVERIFY(n.frame->goBack());
        QVERIFY(n.frame->goForward());
        QCOMPARE(n.panes.main, listPage({}, left));
        // Still the home page and the notebook: neither the question nor the rebuilt list added a
        // step.
        QCOMPARE(n.frame->historyCount(), 2);
    }

    void deleteKeepsForwardSteps()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH", "b%|RH"}));
        n.showPage("<home/>");
        n.run("|SHENGCIBEN");
        n.showPage("<entry/>", PageFrame::PageKindEntry);
        // The steps are 1 home, 2 notebook, 3 entry. The key is put on step 3 to show that a
        // deletion on step 2 leaves both the page and the key ahead of it alone.
        n.frame->setNotebookKey(3, "e%|RH");
        QVERIFY(n.frame->goBack());
        n.runOwn("SHANCHUSHENGCIBENB-a%|RH");
        // The list was replaced within step 2; showing it as a new page would have cut off step 3.
        QCOMPARE(n.frame->historyPos(), 2);
        QCOMPARE(n.frame->historyCount(), 3);
        QCOMPARE(n.frame->pageKind(), int(PageFrame::PageKindNotebook));
        QCOMPARE(n.panes.main, listPage({}, {"b%|RH"}));
        QCOMPARE(n.frame->historyPage(3), QString("<entry/>"));
        QCOMPARE(n.frame->notebookKey(3), QString("e%|RH"));
        QCOMPARE(n.frame->historyPage(1), QString("<home/>"));
    }

    void deleteOffThePageOrMissing()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        n.showPage("<entry/>", PageFrame::PageKindEntry);
        n.runOwn("SHANCHUSHENGCIBENB-a%|RH");
        // The shown page is not the notebook, so the row goes from the file and the page stays.
        // Repeating the command finds no such key and says so.
        QCOMPARE(n.panes.main, QString("<entry/>"));
        QVERIFY(n.storedKeys().isEmpty());
        n.runOwn("SHANCHUSHENGCIBENB-a%|RH");
        QCOMPARE(n.panes.main, QString("<M>错误|未知原因没有找到要删除的项目。</M>"));
    }

    void importOneEntryGrowsTheShownPage()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"b%|RH"}));
        n.showPage("<home/>");
        n.run("|SHENGCIBEN");
        // A key already stored adds neither a record nor a row.
        QCOMPARE(n.notebook->ImportNotebookEntry("b%|RH"), ::Notebook::ImportResult::Present);
        QCOMPARE(n.notebook->ImportNotebookEntry("a%|RH"), ::Notebook::ImportResult::Added);
        // The new row goes to the end of the shown page, after b, although a sorts first; the page
        // is extended, not rebuilt. The stored history step must grow with it, or going back would
        // show the page without the row.
        QCOMPARE(n.panes.main, listPage({}, {"b%|RH", "a%|RH"}));
        QCOMPARE(n.frame->historyPage(2), n.panes.main);
        QCOMPARE(n.storedKeys(), QStringList({"b%|RH", "a%|RH"}));
    }
};

YOMIRA_TEST(NotebookTest)
#include "tst_Notebook.moc"
