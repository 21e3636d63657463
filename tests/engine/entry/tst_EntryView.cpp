/*
 * Tests the entry page from key to finished HTML. Most slots open the same six records in a
 * fixture, call ShowEntry and then look at the main pane, the history and the notebook key. Two
 * others check plain string functions, one producing the text to be spoken and one marking search
 * matches in HTML. The last path runs the whole way round: a search produces a result link, the
 * link is decoded and divided, and its parts must open the record it came from.
 */
#include "entry/HighlightMatches.h"
#include "fixtures/SearchFixture.h"
#include "entry/SpeechText.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

using SearchFixture::typed;

namespace {

// The first two records share reading and written form and so belong on one page; the bare one
// shares only their reading. The others bring in a slash, an origin tag, katakana and the Chinese
// direction.
QList<EntryRecord> entries()
{
    EntryRecord first = typed("あい", "愛", "[1.1]爱");
    first.yindiao = QStringLiteral("1");
    first.fenlei = QStringLiteral("N1");
    EntryRecord second = typed("あい", "愛", "[1.1]爱情");
    second.ziliao = QStringLiteral("[J]愛する[/J]");
    second.fenlei = QStringLiteral("N2");
    EntryRecord kana = typed("か/な", "仮名", "[1.1]假名");
    EntryRecord glass = typed("ガラス", "ガラス[中]", "[1.1]玻璃");
    EntryRecord chinese = typed("ai4", "爱", "[1.1]愛", true);
    EntryRecord bare = typed("あい", "", "[1.1]无汉字");
    // Sort keys fix the order: ai4, あい (empty written form), あい 愛 twice, か/な, ガラス.
    chinese.jiamingB = "0";
    bare.jiamingB = "1";
    first.jiamingB = "2";
    second.jiamingB = "2";
    kana.jiamingB = "3";
    glass.jiamingB = "4";
    // The records are returned out of sort order on purpose, so that stepping to a neighbour has
    // to follow the sort keys and not the order of insertion.
    return {first, second, kana, glass, chinese, bare};
}

} // namespace

class EntryViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void samePairUnderOneHead()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(entries()));
        // A key is the reading and the written form with "%" between them.
        d.view->ShowEntry("あい%愛", {}, EntryView::ByKey);
        // One head stands for both records, followed by each one's category and senses in turn.
        // The additional material comes after the rule at the end, with its [J] marks turned into
        // a Japanese font tag.
        QCOMPARE(d.panes.main, QString("<entry><H>あい|1|[愛]|愛</H><C>N1</C><N/><S0>爱</S0>"
                                       "<C>N2</C><N/><S0>爱情</S0><hr size=\"1\">"
                                       "<S0><font face=\"MS Gothic\"lang=\"JA\">愛する</font></S0></entry>"));
        QCOMPARE(d.view->EntryRecordPos(), 3);
        QCOMPARE(d.frame->historyCount(), 1);
        QCOMPARE(d.frame->pageKind(), int(PageFrame::PageKindEntry));
        QCOMPARE(d.frame->currentNotebookKey(), QString("あい%愛|RH"));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("notebookKey");
        // The three are the bare record and both 愛 records. The head has no bracketed form, so the
        // reading is what gets spoken.
        QTest::newRow("empty written form shows every record of the reading")
            << "あい%" << "<H>あい|||あい</H>" << 3 << "あい%|RH";
        // In a link "┈" stands for "/". The head shows the slash again, while the notebook key
        // keeps the escaped form.
        QTest::newRow("link-escaped reading") << "か┈な%仮名" << "<H>か/な||[仮名]|仮名</H>" << 1 << "か┈な%仮名|RH";
        // "┍" stands for ガ in this form. This row and the next open the same record, and both end
        // with the notebook key in store form, so one entry does not get two keys.
        QTest::newRow("store form key, origin tag left out of the speech")
            << "┍ラス%┍ラス[中]" << "<H>ガラス||[ガラス[中]]|ガラス</H>" << 1 << "┍ラス%┍ラス[中]|RH";
        QTest::newRow("display form key is found too")
            << "ガラス%ガラス[中]" << "<H>ガラス||[ガラス[中]]|ガラス</H>" << 1 << "┍ラス%┍ラス[中]|RH";
        // The stored reading is ai4, yet the key still finds it; the head and the notebook key
        // have the letters in upper case. Chinese entries end in HR where Japanese ones end in RH.
        QTest::newRow("chinese head, case ignored") << "AI4%爱" << "<H>(AI4)|爱</H>" << 1 << "AI4%爱|HR";
    }
    void keys()
    {
        QFETCH(QString, key);
        QFETCH(QString, head);
        QFETCH(int, records);
        QFETCH(QString, notebookKey);
        SearchFixture::Dictionary d;
        QVERIFY(d.open(entries()));
        d.view->ShowEntry(key, {}, EntryView::ByKey);
        QVERIFY2(d.panes.main.startsWith("<entry>" + head), qPrintable(d.panes.main));
        // A record writes one <C> element even when its category is empty, so counting them counts
        // the records on the page.
        QCOMPARE(d.panes.main.count("<C>"), records);
        QCOMPARE(d.frame->currentNotebookKey(), notebookKey);
    }

    void missingEntryShowsAMessage()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(entries()));
        // A good entry comes first, so the checks below can show that a failed lookup replaces the
        // pane but adds nothing to the history and leaves the notebook key alone.
        d.view->ShowEntry("あい%愛", {}, EntryView::ByKey);
        d.view->ShowEntry("なし%無", {}, EntryView::ByKey);
        QCOMPARE(d.panes.main, QString("<M>错误|词库中没有此项目，可能是因为更改了词库设置导致。</M>"));
        QCOMPARE(d.frame->historyCount(), 1);
        QCOMPARE(d.frame->currentNotebookKey(), QString("あい%愛|RH"));
    }

    void previousAndNext_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("shown"); // head of the page afterwards; empty: nothing new
        // Moving by a single record would land on the second あい 愛, which is already on the page.
        QTest::newRow("next skips the rest of the pair") << "あい%愛" << int(EntryView::Next) << "<H>か/な";
        // Stepping back must reach the start of the pair. The tone 1 in the expected head belongs
        // to its first record; the second has none.
        QTest::newRow("previous") << "か┈な%仮名" << int(EntryView::Previous) << "<H>あい|1|[愛]";
        QTest::newRow("next from the last entry") << "┍ラス%┍ラス[中]" << int(EntryView::Next) << "";
        QTest::newRow("previous from the first entry") << "ai4%爱" << int(EntryView::Previous) << "";
    }
    void previousAndNext()
    {
        QFETCH(QString, start);
        QFETCH(int, direction);
        QFETCH(QString, shown);
        SearchFixture::Dictionary d;
        QVERIFY(d.open(entries()));
        d.view->ShowEntry(start, {}, EntryView::ByKey);
        const QString before = d.panes.main;
        const int position = d.view->EntryRecordPos();
        // With an empty key the move is relative to the entry on show, so the call by key has to
        // come first.
        d.view->ShowEntry({}, {}, direction);
        if (shown.isEmpty()) {
            // At either end the request does nothing: the page, the history and the position stay
            // as they were.
            QCOMPARE(d.panes.main, before);
            QCOMPARE(d.frame->historyCount(), 1);
            QCOMPARE(d.view->EntryRecordPos(), position);
        } else {
            QVERIFY2(d.panes.main.startsWith("<entry>" + shown), qPrintable(d.panes.main));
            QCOMPARE(d.frame->historyCount(), 2);
        }
    }

    void highlightStaysOutOfHistory()
    {
        SearchFixture::Dictionary d;
        QVERIFY(d.open(entries()));
        // The word comes from a result link in store form; the page is in display form.
        d.view->ShowEntry("┍ラス%┍ラス[中]", "┍ラ", EntryView::ByKey);
        // The query 'ラ' with its escaped first letter has to be turned into ガラ before it can match
        // the page.
        QVERIFY2(d.panes.main.contains("<span style=\"background-color: #000099\">ガラ</span>"),
                 qPrintable(d.panes.main));
        // The history receives the page without marks, so the highlight belongs to this one
        // showing only.
        QVERIFY(!d.frame->historyPage(1).contains("#000099"));
    }

    void speechText_data()
    {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("speech");
        QTest::newRow("origin tag removed") << "がらす" << "ガラス[中]" << "ガラス";
        // Once the Latin letters and brackets are gone nothing is left of the written form, so the
        // reading is spoken instead.
        QTest::newRow("latin only gives the reading") << "えーびーしー" << "(abc)" << "えーびーしー";
        // The wave dash and the ellipsis are dropped, while the slash becomes a Japanese comma so
        // that the alternatives stay apart.
        QTest::newRow("no written form, marks cleaned") << "～する/しない…" << "" << "する、しない";
        QTest::newRow("written form kept") << "たべる" << "食べる" << "食べる";
        // Kana remain after "T" and the blank are removed, so there is no falling back on the
        // reading.
        QTest::newRow("upper case and blanks removed") << "てぃーしゃつ" << "T シャツ" << "シャツ";
    }
    void speechText()
    {
        QFETCH(QString, kana);
        QFETCH(QString, written);
        QFETCH(QString, speech);
        QCOMPARE(MakeSpeechText(kana, written), speech);
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("marked");
        // The opening and closing halves of a mark, used to build the expected strings below.
        const QString o = "<font color=\"#FFFFFF\"><span style=\"background-color: #000099\">";
        const QString c = "</span></font>";
        QTest::newRow("text content") << "<p>日本語</p>" << "日本" << "<p>" + o + "日本" + c + "語</p>";
        // The star splits the query into parts that are looked for in order. The first 語 stands
        // before any 日本 and stays plain; both 日本 are marked, and then the 語 after them.
        QTest::newRow("parts in order") << "<p>語 日本 日本 語</p>" << "日本*語"
                                        << "<p>語 " + o + "日本" + c + " " + o + "日本" + c + " " + o + "語" + c + "</p>";
        QTest::newRow("inside a tag") << "<a href=\"x日本\">y</a>" << "日本" << "<a href=\"x日本\">y</a>";
        // Text with no tag after it is left unmarked.
        QTest::newRow("after the last tag") << "<p>x</p>日本" << "日本" << "<p>x</p>日本";
        // The letters inside &amp; are part of the reference; marking them would break it, so only
        // the separate word is marked.
        QTest::newRow("inside a character reference") << "<p>&amp; amp</p>" << "amp"
                                                      << "<p>&amp; " + o + "amp" + c + "</p>";
        QTest::newRow("numeric reference") << "<p>&#12354;12</p>" << "12" << "<p>&#12354;" + o + "12" + c + "</p>";
        // A query of stars alone has no part to look for and must leave the page as it is.
        QTest::newRow("star alone") << "<p>x</p>" << "*" << "<p>x</p>";
        QTest::newRow("stars only") << "<p>x</p>" << "**" << "<p>x</p>";
        QTest::newRow("case sensitive") << "<p>Water</p>" << "water" << "<p>Water</p>";
        // Marks never cross a tag or land inside one, whatever the query or the attributes hold.
        QTest::newRow("attribute value holding <") << "<a title=\"x<y 日本\">日本</a><p>" << "日本"
                                                   << "<a title=\"x<y 日本\">" + o + "日本" + c + "</a><p>";
        QTest::newRow("attribute value holding >") << "<a title='>日本'>x</a><p>" << "日本"
                                                   << "<a title='>日本'>x</a><p>";
        // The query equals a stretch of the raw HTML, but a mark there would overlap the <b>
        // element.
        QTest::newRow("query across a tag") << "<p>ab<b>cd</b></p>" << "b<b>c" << "<p>ab<b>cd</b></p>";
        QTest::newRow("query ending in a tag") << "<p>ab<b>cd</b></p>" << "b>c" << "<p>ab<b>cd</b></p>";
        // A "<" followed by a blank does not open a tag, so it counts as text and can be part of a
        // match.
        QTest::newRow("query holding < in text") << "<p>a &lt; b</p><p>1 < 2</p>" << "1 < 2"
                                                 << "<p>a &lt; b</p><p>" + o + "1 < 2" + c + "</p>";
        QTest::newRow("query holding > in text") << "<p>2 > 1</p>" << "2 > 1" << "<p>" + o + "2 > 1" + c + "</p>";
        QTest::newRow("comment") << "<!-- 日本 <p> --><p>日本</p>" << "日本"
                                 << "<!-- 日本 <p> --><p>" + o + "日本" + c + "</p>";
        QTest::newRow("style content") << "<style>p{font:日本}</style><p>日本</p>" << "日本"
                                       << "<style>p{font:日本}</style><p>" + o + "日本" + c + "</p>";
        // The quote never closes, so all that follows still belongs to the attribute value and
        // nothing may be marked.
        QTest::newRow("an unclosed quote hides the rest") << "<a title=\"x>日本</a><p>" << "日本"
                                                          << "<a title=\"x>日本</a><p>";
    }
    // Every stored reading and written form opens from its own result link, with the
    // query marked: characters that divide a link ("%", "|KEY-"), the escape characters
    // themselves, control characters and broken UTF-8 included.
    void everyStoredKeyOpensFromItsLink_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("storedReading"); // raw bytes, when not UTF-8
        QTest::newRow("percent in the reading") << "か%な" << "仮名" << QByteArray();
        QTest::newRow("|KEY- in the written form") << "かな" << "仮|KEY-名" << QByteArray();
        QTest::newRow("bars") << "a|b" << "|" << QByteArray();
        QTest::newRow("slash and backslash") << "a/b" << "c\\d" << QByteArray();
        QTest::newRow("the escape characters themselves") << "┈┊┆" << "┆0025" << QByteArray();
        // Put together from pieces, because a plain C string literal would end at the NUL.
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << "x" << QByteArray();
        QTest::newRow("line ends") << "a\r\nb" << "\t" << QByteArray();
        // A QString cannot carry these bytes, so the reading is left empty and the raw bytes are
        // written to the table afterwards.
        QTest::newRow("broken UTF-8") << "" << "y" << QByteArray("a\xff\xfe b");
        QTest::newRow("broken UTF-8 in a kana run") << "" << "z" << QByteArray("\xe3\x81\x82\xe3\x41");
    }
    void everyStoredKeyOpensFromItsLink()
    {
        QFETCH(QString, reading);
        QFETCH(QString, written);
        QFETCH(QByteArray, storedReading);
        SearchFixture::Dictionary d;
        // The two records differ in their last word, so the page tells which one was opened. An
        // empty reading gets "x" until the raw bytes replace it.
        QVERIFY(d.open({typed("ほか", "他", "[1.1]意味 other"), typed(reading.isEmpty() ? "x" : reading, written, "[1.1]意味 this")}));
        if (!storedReading.isEmpty()) {
            // The condition hits only the second record. Binding the bytes as a blob and casting
            // them in SQL keeps them as they are, with no conversion through QString.
            QVERIFY(d.db.execute("UPDATE zhubiao SET jiaming = CAST(? AS TEXT) WHERE jieshi LIKE '%this'", {storedReading}));
            // The record set is closed and opened again so that it is read after the change to the
            // table.
            d.dictRs.Close();
            QVERIFY(d.dictRs.Open(d.db, "zhubiao", {"jiamingB", "hanzi"}));
        }
        d.settings["JSMS"] = "2"; // full text: the links carry the query
        // Only the record under test contains the word, so the first link in the results is the
        // one wanted.
        const QString results = d.run("this");
        static const QRegularExpression href("href=\"\\|(RIHAN-[^\"]*)\"");
        const QRegularExpressionMatch match = href.match(results);
        QVERIFY2(match.hasMatch(), qPrintable(results));
        // As the browser reads the attribute: line ends made one, NUL replaced, references decoded.
        QString command = match.captured(1);
        // The pair "\r\n" has to go first; replacing single "\r" before it would turn one line end
        // into two.
        command.replace("\r\n", "\n").replace('\r', '\n').replace(QChar(0), QChar::ReplacementCharacter);
        // "&amp;" is decoded last. Done first, "&amp;lt;" would become "&lt;" and then "<", which
        // is not what the attribute said.
        command.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        // As the dispatcher divides it.
        const QString argument = command.mid(6);
        // The first "|KEY-" divides the argument, so one inside a stored form has to arrive
        // escaped or the cut would come too early. The 6 skipped above is the length of "RIHAN-",
        // and the 5 below that of "|KEY-".
        const qsizetype mark = argument.indexOf("|KEY-");
        QVERIFY(mark >= 0);
        d.view->ShowEntry(argument.left(mark), argument.mid(mark + 5), EntryView::ByKey);
        QVERIFY2(d.panes.main.contains("意味 <font color=\"#FFFFFF\"><span style=\"background-color: #000099\">this"),
                 qPrintable(argument + " -> " + d.panes.main));
        QVERIFY(!d.panes.main.contains("other"));
    }

    void highlight()
    {
        QFETCH(QString, html);
        QFETCH(QString, pattern);
        QFETCH(QString, marked);
        QCOMPARE(HighlightMatches(html, pattern), marked);
    }
};

YOMIRA_TEST(EntryViewTest)
#include "tst_EntryView.moc"
