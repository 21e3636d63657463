/*
 * Runs IndexPages against a small dictionary and a folder of stub page files, and checks what
 * reaches the index pane and the header. A test calls show(), which passes a kind and an argument
 * to ShowIndexPage, then reads the page text, scroll offset, level, title and back command from
 * the string panes, the frame and the index object. The event pump is the way into a list that is
 * still being built: tests use it to watch the progress bar, change the record set or ask for a
 * search halfway.
 */
#include "lists/IndexPages.h"
#include "search/LookupRunner.h"
#include "fixtures/SearchFixture.h"
#include "TestRegistry.h"

#include <QTest>

using SearchFixture::rowKeys;
using SearchFixture::typed;

namespace {

// Passing true as the last argument of typed() makes a Chinese entry; the others are Japanese. The
// lists come out in the store's key order, not in the order written here: ガラス stands before がらすど
// below but is listed after it, because it is stored as ┍ラス. Adding a record can change the
// expected rows of several tests.
QList<EntryRecord> indexDictionary()
{
    // 还 appears under two readings, hai and huan, and 海 begins both Chinese and Japanese written
    // forms; the character lists depend on both.
    return {
        typed("", "海鸥", {}, true), // sorts first of all
        typed("ai", "爱", {}, true),
        typed("hai", "海", {}, true),
        typed("hai", "还", {}, true),
        typed("haiyang", "海洋", {}, true),
        typed("huan", "还", {}, true),
        typed("xi'an", "西安", {}, true),
        typed("かお", "顔"),
        typed("かさ", "傘"),
        typed("かさ", "傘"), // a neighbour repeating the pair
        typed("かさ", "笠"),
        typed("カメラ", ""),
        typed("がっこう", "学校"),
        typed("ガラス", ""),
        typed("がらすど", "ガラス戸"),
        typed("うみ", "海"),
        typed("うみべ", "海辺"),
        typed("えー", "絵/画"),
    };
}

// The texts of a list page's rows, in page order.
QStringList rowTexts(const QString &page)
{
    QStringList texts;
    // Matches only entry links whose text is free of nested tags, and returns that text as it
    // stands in the page, with character references left undecoded.
    static const QRegularExpression row(QStringLiteral("<a href=\"\\|RIHAN-[^\"]*\">([^<]*)</a>"));
    for (auto it = row.globalMatch(page); it.hasNext();)
        texts.append(it.next().captured(1));
    return texts;
}

// The index is built on the panes, frame and record set inside d. Declared after d, it is
// destroyed before them; keep that order.
struct IndexFixture
{
    SearchFixture::Dictionary d;
    std::unique_ptr<IndexPages> index;

    // On false the index may still be null, so show() must not be called. Tests wrap the call in
    // QVERIFY for that reason.
    bool open(const QList<EntryRecord> &records = indexDictionary())
    {
        if (!d.open(records))
            return false;
        const QString sys = d.sysFolder();
        // Each body is a different marker, so a test can tell which file was shown. The last three
        // digits of a radical code pick the file: 水585 leads to 585.sys. There is deliberately no
        // 826.sys, which the missing-file case relies on.
        const QList<QPair<const char *, const char *>> pages = {
            {"001.sys", "<general/>"}, {"002.sys", "<kana/>"}, {"003.sys", "<jp-radicals/>"},
            {"418.sys", "<cn-radicals/>"}, {"400.sys", "<pinyin/>"}, {"585.sys", "<water/>"},
            {"835.sys", "<cn-water/>"}, {"999.sys", "<hard/>"},
        };
        // The name is joined straight onto the folder, so sys has to end with a separator.
        for (const auto &page : pages)
            SearchFixture::writeFile(sys + QLatin1String(page.first), QByteArray(page.second));
        index = std::make_unique<IndexPages>(d.panes, *d.frame, d.dictRs, sys);
        // The page content replaces [@L], so a page without content reads <L></L>.
        index->setListTemplate(QStringLiteral("<L>[@L]</L>"));
        // Does nothing unless a test installs its own pump to act in the middle of a walk.
        index->setEventPump([] {});
        return true;
    }

    // Returns whatever the pane holds after the call. If the page gave way to something else, that
    // is the previous page, not an empty string.
    QString show(int kind, const QString &argument = {})
    {
        index->ShowIndexPage(kind, argument);
        return d.panes.index;
    }
};

} // namespace

// Qt Test runs the private slots and feeds each row of a slot named with _data to the slot it is
// named after. Each test opens its own fixture, so none depends on what another left behind.
class IndexPagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The argument is a pattern for the kana list, a leading character for the two character lists
    // and a prefix of the reading for the pinyin list. The keys column holds the stored form found
    // in the links, the texts column the form shown to the user.
    void entryLists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("back");

        // Titles of the Japanese lists wrap the argument in this font markup; the Chinese titles
        // are plain.
        const QString jaA = "<font face=\"MS Gothic\"><span lang=\"JA\">";
        const QString jaB = "</span></font>";
        // The title takes the first character inside the brackets, か from [かカ]. かさ%傘 is stored
        // twice in a row and listed once, while かさ%笠 shares just the reading and stays. With no
        // written form the key ends in % and the text has no square brackets.
        QTest::newRow("kana class of hiragana and katakana, duplicate neighbours once, empty written form")
            << int(IndexPages::IndexKanaWords) << "[かカ]"
            << QStringList{"かお%顔", "かさ%傘", "かさ%笠", "カメラ%"}
            << QStringList{"かお[顔]", "かさ[傘]", "かさ[笠]", "カメラ"}
            << "日文假名索引-" + jaA + "か" + jaB << "FH-RWJMSY";
        // ガ is stored as ┍, so the pattern must name ┍ to find ガラス. The link keeps ┍ラス while the
        // text shows ガラス.
        QTest::newRow("voiced katakana through their store characters")
            << int(IndexPages::IndexKanaWords) << "[が┍]"
            << QStringList{"がっこう%学校", "がらすど%┍ラス戸", "┍ラス%"}
            << QStringList{"がっこう[学校]", "がらすど[ガラス戸]", "ガラス"}
            << "日文假名索引-" + jaA + "が" + jaB << "FH-RWJMSY";
        // The slash of 絵/画 is ┈ in the link and a slash again in the text. The argument also shows
        // that a single character without brackets works as a pattern.
        QTest::newRow("link escaping of the written form")
            << int(IndexPages::IndexKanaWords) << "え"
            << QStringList{"えー%絵┈画"} << QStringList{"えー[絵/画]"}
            << "日文假名索引-" + jaA + "え" + jaB << "FH-RWJMSY";
        // 海鸥, 海 and 海洋 begin with the same character but are Chinese entries, so they must not
        // appear here.
        QTest::newRow("kanji list: Japanese entries only, both parts in display form")
            << int(IndexPages::IndexJpKanjiWords) << "海"
            << QStringList{"うみ%海", "うみべ%海辺"} << QStringList{"海(うみ)", "海辺(うみべ)"}
            << "日文部首索引-" + jaA + "海" + jaB << "FH-RWBSSY";
        // ガラス is missing because its katakana is the reading and its written form is empty. The
        // title shows the argument as passed, ┍ and not ガ.
        QTest::newRow("kanji list: written form with a voiced katakana")
            << int(IndexPages::IndexJpKanjiWords) << "┍"
            << QStringList{"がらすど%┍ラス戸"} << QStringList{"ガラス戸(がらすど)"}
            << "日文部首索引-" + jaA + "┍" + jaB << "FH-RWBSSY";
        // The entry with the empty reading is the first record of the walk, so a walk that started
        // one record late would lose it. Its key begins with % and its text keeps the empty
        // parentheses.
        QTest::newRow("Chinese character list: the first record, empty reading, Chinese entries only")
            << int(IndexPages::IndexCnHanziWords) << "海"
            << QStringList{"%海鸥", "hai%海", "haiyang%海洋"} << QStringList{"海鸥()", "海(hai)", "海洋(haiyang)"}
            << "中文部首索引-海" << "FH-ZWBSSY";
        // 还 is stored under hai and huan. Its second match has the same written form as the row
        // just listed, so only hai%还 remains.
        QTest::newRow("Chinese character list skips another reading of the character just listed")
            << int(IndexPages::IndexCnHanziWords) << "还"
            << QStringList{"hai%还"} << QStringList{"还(hai)"} << "中文部首索引-还" << "FH-ZWBSSY";
        // Two entries share the reading hai and both are listed. This list uses full-width
        // parentheses where the character lists use half-width ones, and its title carries only
        // the first letter of the prefix.
        QTest::newRow("pinyin list, written form first")
            << int(IndexPages::IndexPinyinWords) << "hai"
            << QStringList{"hai%海", "hai%还", "haiyang%海洋"} << QStringList{"海（hai）", "还（hai）", "海洋（haiyang）"}
            << "中文拼音索引-h" << "FH-ZWPYSY";
        // The entry with the empty reading sorts before ai and must not count as a match for the
        // prefix.
        QTest::newRow("pinyin list from the first record on")
            << int(IndexPages::IndexPinyinWords) << "a"
            << QStringList{"ai%爱"} << QStringList{"爱（ai）"} << "中文拼音索引-a" << "FH-ZWPYSY";
        // The apostrophe is matched as an ordinary character and reaches link and text unchanged.
        QTest::newRow("single quote") << int(IndexPages::IndexPinyinWords) << "xi'"
                                      << QStringList{"xi'an%西安"} << QStringList{"西安（xi'an）"}
                                      << "中文拼音索引-x" << "FH-ZWPYSY";
        // No reading begins with <b, so the list is empty. The title still takes the first
        // character and escapes it.
        QTest::newRow("markup in the argument is shown as text in the title")
            << int(IndexPages::IndexPinyinWords) << "<b" << QStringList{} << QStringList{}
            << "中文拼音索引-&lt;" << "FH-ZWPYSY";
    }
    void entryLists()
    {
        QFETCH(int, kind);
        QFETCH(QString, argument);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, texts);
        QFETCH(QString, title);
        QFETCH(QString, back);

        IndexFixture f;
        QVERIFY(f.open());
        const QString page = f.show(kind, argument);
        QVERIFY(page.startsWith("<L>") && page.endsWith("</L>"));
        QCOMPARE(rowKeys(page), keys);
        QCOMPARE(rowTexts(page), texts);
        // An empty list is spelled out by a line of its own, which must not turn up once there is
        // a row.
        if (keys.isEmpty())
            QCOMPARE(page, QString("<L><p>　</p><p>[空]</p></L>"));
        else
            QVERIFY(!page.contains("[空]"));
        // The language is marked on each row's paragraph. An empty list has no rows, so neither
        // mark is expected then, whatever the kind.
        const bool japanese = kind == IndexPages::IndexKanaWords || kind == IndexPages::IndexJpKanjiWords;
        QCOMPARE(page.contains("<p lang=ja><a href"), japanese && !keys.isEmpty());
        QCOMPARE(page.contains("<p lang=zh><a href"), !japanese && !keys.isEmpty());
        QCOMPARE(f.d.frame->headerTitle(), title);
        QCOMPARE(f.d.frame->headerBackCommand(), back);
        QVERIFY(!f.d.panes.progressVisible);
        QCOMPARE(f.d.frame->historyCount(), 0); // the main pane's history is left alone
    }

    void progressShowsDuringTheWalk()
    {
        QList<EntryRecord> records;
        // Gives a00 to a24, all under the prefix a. They are not marked Chinese, and the pinyin
        // list takes them all the same.
        for (int i = 0; i < 25; ++i)
            records.append(typed(QString("a%1").arg(i, 2, 10, QChar('0')), "字"));
        IndexFixture f;
        QVERIFY(f.open(records));
        QList<bool> visible;
        // Notes the state of the bar at each pump, since by the time show() returns it is hidden
        // again.
        f.index->setEventPump([&] { visible.append(f.d.panes.progressVisible); });
        f.show(IndexPages::IndexPinyinWords, "a");
        QCOMPARE(rowKeys(f.d.panes.index).size(), 25);
        QVERIFY(visible.contains(true));
        // With 25 rows the value is set at rows 10 and 20; the last five never reach 30, so 20 is
        // what stays.
        QCOMPARE(f.d.panes.progressValue, 20); // set at every tenth row
        QVERIFY(!f.d.panes.progressVisible);
    }

    void malformedPatternSaysSo()
    {
        IndexFixture f;
        QVERIFY(f.open());
        // The bracket is never closed. The page must quote the faulty pattern instead of looking
        // like a list without matches, and it still counts as a level 3 page.
        const QString page = f.show(IndexPages::IndexKanaWords, "[か");
        QVERIFY(page.contains("索引条件“[か”有误"));
        QVERIFY(rowKeys(page).isEmpty());
        QCOMPARE(f.index->level(), 3);
    }

    void readFailureIsNotAnEmptyList_data()
    {
        QTest::addColumn<bool>("closeBeforehand");
        QTest::addColumn<int>("rows");
        QTest::newRow("record set closed") << true << 0;
        // One row was already listed when the set changed; it stays on the page together with the
        // error note.
        QTest::newRow("record set grew during the walk") << false << 1;
    }
    void readFailureIsNotAnEmptyList()
    {
        QFETCH(bool, closeBeforehand);
        QFETCH(int, rows);
        IndexFixture f;
        QVERIFY(f.open());
        if (closeBeforehand)
            f.d.dictRs.Close();
        bool added = false;
        // Adds a record at the first pump while the set is open. The flag is set before adding, so
        // a later pump does not add another. A failing QVERIFY in here leaves only the lambda, not
        // the test function, though the failure is still recorded.
        f.index->setEventPump([&] {
            if (added || !f.d.dictRs.IsOpen())
                return;
            added = true;
            QVERIFY(f.d.dictRs.AddNew());
            QVERIFY(f.d.dictRs.Update());
        });
        const QString page = f.show(IndexPages::IndexKanaWords, "[かカ]");
        QVERIFY(page.contains("（读取词典时出错，此列表可能是不完全的。）"));
        QCOMPARE(rowKeys(page).size(), rows);
    }

    void radicalPages_data()
    {
        // A code is the radical followed by three digits. The kept column shows whether IndexPages
        // remembered it: a code it refuses leaves an empty string.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("kept"); // the radical page code afterwards

        QTest::newRow("Japanese radical") << int(IndexPages::IndexJpRadicalPage) << "水585" << "<water/>"
                                          << "日文部首索引-水部" << "FH-RWBSSY" << "水585";
        // The digits alone choose the file, so 氵585 and 水585 show the same page, while the title
        // and the remembered code keep the form that was passed.
        QTest::newRow("variant form names the same page") << int(IndexPages::IndexJpRadicalPage) << "氵585"
                                                           << "<water/>" << "日文部首索引-氵部" << "FH-RWBSSY"
                                                           << "氵585";
        QTest::newRow("Chinese radical") << int(IndexPages::IndexCnRadicalPage) << "氵835" << "<cn-water/>"
                                         << "中文部首索引-氵部" << "FH-ZWBSSY" << "氵835";
        QTest::newRow("hard-to-find characters") << int(IndexPages::IndexCnRadicalPage) << "难检字表999"
                                                 << "<hard/>" << "中文难检字表" << "FH-ZWBSSY" << "难检字表999";
        // A missing file is not a refused code: the page is empty, but the code is remembered.
        QTest::newRow("missing page file gives an empty page") << int(IndexPages::IndexCnRadicalPage) << "木826"
                                                               << "<L></L>" << "中文部首索引-木部" << "FH-ZWBSSY"
                                                               << "木826";
        QTest::newRow("code too short") << int(IndexPages::IndexJpRadicalPage) << "水5" << "无效"
                                        << "日文部首索引-水部" << "FH-RWBSSY" << "";
        // The last three characters are a path and not a page number, so no file is looked up; the
        // title is set all the same.
        QTest::newRow("code leading out of the folder") << int(IndexPages::IndexJpRadicalPage) << "x../"
                                                        << "无效" << "日文部首索引-x部" << "FH-RWBSSY" << "";
    }
    void radicalPages()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, content);
        QFETCH(QString, title);
        QFETCH(QString, back);
        QFETCH(QString, kept);

        IndexFixture f;
        QVERIFY(f.open());
        QVERIFY(f.show(kind, code).contains(content));
        QCOMPARE(f.d.frame->headerTitle(), title);
        QCOMPARE(f.d.frame->headerBackCommand(), back);
        // The level is 3 for refused codes too.
        QCOMPARE(f.index->level(), 3);
        QCOMPARE(f.index->RadicalPageCode(), kept);
    }

    void kanjiListsLinkBackToTheLastRadicalPage()
    {
        IndexFixture f;
        QVERIFY(f.open());
        f.show(IndexPages::IndexJpKanjiWords, "海");
        QCOMPARE(f.d.frame->headerBackCommand(), QString("FH-RWBSSY")); // no radical page yet
        // From here on the back command of a kanji list carries the remembered code, and the list
        // sits one level below the radical page, at 4.
        f.show(IndexPages::IndexJpRadicalPage, "氵585");
        f.show(IndexPages::IndexJpKanjiWords, "海");
        QCOMPARE(f.d.frame->headerBackCommand(), QString("FH-RWBSSZY-氵585"));
        QCOMPARE(f.index->level(), 4);
        f.show(IndexPages::IndexCnRadicalPage, "难检字表999");
        f.show(IndexPages::IndexCnHanziWords, "海");
        QCOMPARE(f.d.frame->headerBackCommand(), QString("FH-ZWBSSZY-难检字表999"));
    }

    void scrollPositionsPerLevel()
    {
        IndexFixture f;
        QVERIFY(f.open());
        // A reference to the pane's own offset: writing to it plays the user's scrolling, reading
        // it shows what ShowIndexPage set.
        auto &scroll = f.d.panes.indexScroll;
        QVERIFY(f.show(IndexPages::IndexGeneral).contains("<general/>"));
        QCOMPARE(f.d.frame->headerTitle(), QString("总索引"));
        QCOMPARE(f.d.frame->headerBackCommand(), QString());
        QCOMPARE(scroll, 0);
        QCOMPARE(f.index->level(), 1);

        scroll = 300; // the user scrolls the general index
        QVERIFY(f.show(IndexPages::IndexKana).contains("<kana/>"));
        QCOMPARE(scroll, 0); // down: at the top
        QCOMPARE(f.d.frame->headerBackCommand(), QString("FH-ZSY"));

        scroll = 80;
        f.show(IndexPages::IndexKanaWords, "[かカ]");
        QCOMPARE(scroll, 0);
        QCOMPARE(f.index->level(), 3);
        scroll = 40;
        f.show(IndexPages::IndexKana);
        QCOMPARE(scroll, 80); // back up: where the kana index was
        // Going down again starts at the top, not at the 40 where the earlier list was left.
        f.show(IndexPages::IndexKanaWords, "[さサ]");
        QCOMPARE(scroll, 0);
        f.show(IndexPages::IndexKana);
        QCOMPARE(scroll, 80);

        scroll = 50;
        // Leaving the kana index stores 50 for level 2, and the pinyin index is on level 2 as
        // well, so it gets 50 back. The 300 stored for level 1 is untouched and returns below.
        f.show(IndexPages::IndexPinyin); // same level: the offset just remembered
        QCOMPARE(scroll, 50);
        QCOMPARE(f.index->level(), 2);
        f.show(IndexPages::IndexGeneral);
        QCOMPARE(scroll, 300);
        QCOMPARE(f.index->level(), 1);
    }

    void unknownKindShowsAnEmptyFrame()
    {
        IndexFixture f;
        QVERIFY(f.open());
        f.show(IndexPages::IndexKana);
        f.d.panes.indexScroll = 70;
        QCOMPARE(f.show(11), QString("<L></L>"));
        QCOMPARE(f.d.frame->headerTitle(), QString("日文假名索引")); // header untouched
        // An unknown kind gets level 0, above the general index, so the next page counts as a step
        // down and opens at the top.
        QCOMPARE(f.index->level(), 0);
        f.show(IndexPages::IndexGeneral);
        QCOMPARE(f.d.panes.indexScroll, 0); // from level 0, down to level 1
    }

    void lookupAskedDuringAListStopsItAndRunsAfter()
    {
        IndexFixture f;
        QVERIFY(f.open());
        LookupRunner runner(*f.d.search);
        f.index->setLookupRunner(runner);
        f.index->ShowIndexPage(IndexPages::IndexKana, {});
        f.d.panes.indexScroll = 25;
        const QString kanaIndex = f.d.panes.index;

        int asked = 0;
        // Only the first pump asks for the search. The runner holds it back while the list is
        // being built, the list stops, and the search runs before ShowIndexPage returns.
        f.index->setEventPump([&] {
            if (asked++ == 0)
                runner.run([&] { f.d.run("海"); });
        });
        f.index->ShowIndexPage(IndexPages::IndexKanaWords, "[かカ]");
        QVERIFY(!runner.isBusy());
        // The list gave way: the pane, its level and the header are as before, and the
        // search that was asked for has run.
        QCOMPARE(f.d.panes.index, kanaIndex);
        // A list that gave way must not reset the offset to 0 either.
        QCOMPARE(f.d.panes.indexScroll, 25);
        QCOMPARE(f.index->level(), 2);
        QCOMPARE(f.d.frame->headerTitle(), QString("日文假名索引"));
        QVERIFY(rowKeys(f.d.panes.main).contains("うみ%海"));
        QCOMPARE(f.d.frame->historyCount(), 1);
    }

    void pageAskedDuringASearchRunsAfterIt()
    {
        IndexFixture f;
        QVERIFY(f.open());
        LookupRunner runner(*f.d.search);
        f.index->setLookupRunner(runner);
        // Stands for the page shown before the search. It has to survive, because the search gives
        // way to the index page asked for at its first pump.
        f.d.panes.main = "covered";
        int asked = 0;
        f.d.search->setEventPump([&](int) {
            if (asked++ == 0)
                f.index->ShowIndexPage(IndexPages::IndexPinyinWords, "hai");
        });
        runner.run([&] { f.d.run("a"); });
        QCOMPARE(f.d.panes.main, QString("covered")); // the search gave way
        QCOMPARE(rowKeys(f.d.panes.index).size(), 3);
    }
};

// The .moc include below must stay after the class, since a Q_OBJECT class defined in a .cpp file
// needs its generated code compiled here.
YOMIRA_TEST(IndexPagesTest)
#include "tst_IndexPages.moc"
