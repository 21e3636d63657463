/*
 * Runs QuickMatch over a dictionary of nine typed records and checks what a lookup leaves behind:
 * the page in the main pane, the record position, the history count and the notebook key. The
 * positions expected here are ranks in the sorted dictionary, counted from 0, so they depend on
 * the sort keys that entries() assigns. Each test opens a Fixture of its own, and no position or
 * history step passes from one test to another. A failed lookup is checked against the state that
 * an earlier successful one left.
 */
#include "entry/QuickMatch.h"
#include "fixtures/SearchFixture.h"
#include "TestRegistry.h"

#include <QTest>

using SearchFixture::typed;

namespace {

// Sort keys fix the order: ai4 爱, あい (no written form), あい 愛 twice, か/な 仮名, ガラス,
// the reading "ねこ" of one entry equal to the written form of a later one, a quote.
QList<EntryRecord> entries()
{
    EntryRecord chinese = typed("ai4", "爱", "[1.1]愛", true);
    EntryRecord bare = typed("あい", "", "[1.1]无汉字");
    EntryRecord first = typed("あい", "愛", "[1.1]爱");
    first.yindiao = QStringLiteral("1");
    first.fenlei = QStringLiteral("N1");
    EntryRecord second = typed("あい", "愛", "[1.1]爱情");
    second.ziliao = QStringLiteral("[j]愛する[/j]");
    EntryRecord kana = typed("か/な", "仮名", "[1.1]假名");
    EntryRecord glass = typed("ガラス", "ガラス", "[1.1]玻璃");
    EntryRecord catReading = typed("ねこ", "猫", "[1.1]猫");
    EntryRecord catWritten = typed("びょう", "ねこ", "[1.1]另一个");
    EntryRecord quote = typed("it's", "", "[1.1]引号");
    // The keys give the positions used below: chinese 0, bare 1, first 2, second 3, kana 4, glass
    // 5, catWritten 6, catReading 7, quote 8. Changing a key or adding a record shifts the numbers
    // in matches_data() and in the calls of entryText().
    chinese.jiamingB = "0";
    bare.jiamingB = "1";
    first.jiamingB = "2";
    // Shares its key with first, and the tests count on first coming before second, as in the list
    // returned.
    second.jiamingB = "2";
    kana.jiamingB = "3";
    glass.jiamingB = "4";
    catWritten.jiamingB = "5"; // the written form ねこ comes before the reading ねこ
    catReading.jiamingB = "6";
    quote.jiamingB = "7";
    return {first, second, kana, glass, chinese, bare, catReading, catWritten, quote};
}

const QString Notice = QStringLiteral("<a  href=\"|JSA\"><b>注意：</b>此为快速自动匹配结果，"
                                      "要检索更详细的内容请点击这里或检索按钮或按回车键。</a>");

// QuickMatch is built from the frame and the view of the base, so it can only be made once the
// base has opened. As a member of the derived struct, quick is also destroyed before them.
struct Fixture : SearchFixture::Dictionary
{
    std::unique_ptr<QuickMatch> quick;
    // On failure quick stays null, so a test must check the result before it uses quick.
    bool open()
    {
        if (!Dictionary::open(entries()))
            return false;
        quick = std::make_unique<QuickMatch>(*frame, *view, dictRs, sysFolder());
        quick->setEntryTemplate(QStringLiteral("<entry>[@TXT]</entry>"));
        return true;
    }
};

} // namespace

class QuickMatchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notebookKey");
        // The heading and the S1 tag come from the Chinese-entry side, and the key ends in HR
        // where Japanese entries end in RH.
        QTest::newRow("chinese entry, first record, case ignored")
            << "AI4" << 0 << "<H>(ai4)|爱</H><C></C><N/><S1>愛</S1>" << "ai4%爱|HR";
        QTest::newRow("reading: only the first of two equal pairs, no written form comes first")
            << "あい" << 1 << "<H>あい|||あい</H><C></C><N/><S0>无汉字</S0>" << "あい%|RH";
        QTest::newRow("written form, one record only, marks not applied to others")
            << "愛" << 2 << "<H>あい|1|[愛]|愛</H><C>N1</C><N/><S0>爱</S0>" << "あい%愛|RH";
        // The heading shows ガ while the notebook key keeps ┍, the store form of the same
        // character.
        QTest::newRow("voiced katakana typed in display form matches the store form")
            << "ガラス" << 5 << "<H>ガラス||[ガラス]|ガラス</H><C></C><N/><S0>玻璃</S0>" << "┍ラス%┍ラス|RH";
        QTest::newRow("slash in the reading becomes the link escape in the key")
            << "仮名" << 4 << "<H>か/な||[仮名]|仮名</H><C></C><N/><S0>假名</S0>" << "か┈な%仮名|RH";
        QTest::newRow("written form of an earlier record wins over a later reading")
            << "ねこ" << 6 << "<H>びょう||[ねこ]|ねこ</H><C></C><N/><S0>另一个</S0>" << "びょう%ねこ|RH";
        QTest::newRow("single quote looked up unchanged")
            << "it's" << 8 << "<H>it's|||it's</H><C></C><N/><S0>引号</S0>" << "it's%|RH";
    }
    void matches()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, body);
        QFETCH(QString, notebookKey);
        Fixture f;
        QVERIFY(f.open());
        QVERIFY(f.quick->match(text));
        QCOMPARE(f.panes.main, "<entry>" + Notice + body + "</entry>");
        QCOMPARE(f.view->EntryRecordPos(), position);
        QCOMPARE(f.frame->pageKind(), int(PageFrame::PageKindEntry));
        QCOMPARE(f.frame->historyCount(), 1);
        QCOMPARE(f.frame->currentNotebookKey(), notebookKey);
    }

    // Position 3 is the record with ziliao, position 2 its twin without. The rule line must appear
    // for the first and be absent for the second.
    void extraMaterialOnlyWhenPresent()
    {
        Fixture f;
        QVERIFY(f.open());
        QCOMPARE(f.quick->entryText(3),
                 Notice + "<H>あい||[愛]|愛</H><C></C><N/><S0>爱情</S0><hr size=\"1\">"
                          "<S0><font face=\"MS Gothic\"lang=\"JA\">愛する</font></S0>");
        QVERIFY(!f.quick->entryText(2).contains("<hr"));
    }

    void noMatchChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown word") << "いぬ";
        QTest::newRow("part of a reading") << "あ";
        QTest::newRow("quote alone") << "'";
        QTest::newRow("empty") << "";
    }
    void noMatchChangesNothing()
    {
        QFETCH(QString, text);
        Fixture f;
        QVERIFY(f.open());
        // A successful match first, so that the failing one has a page, a position and a key it
        // could spoil.
        QVERIFY(f.quick->match("愛"));
        const QString page = f.panes.main;
        const int frameWrites = f.panes.frameWrites;
        QVERIFY(!f.quick->match(text));
        QCOMPARE(f.panes.main, page);
        // Counting the writes also catches a page written again with the same content, which
        // comparing the text alone would miss.
        QCOMPARE(f.panes.frameWrites, frameWrites);
        QCOMPARE(f.frame->historyCount(), 1);
        QCOMPARE(f.view->EntryRecordPos(), 2);
        QCOMPARE(f.frame->currentNotebookKey(), QString("あい%愛|RH"));
    }

    void nextEntryStartsAtTheMatch()
    {
        Fixture f;
        QVERIFY(f.open());
        QVERIFY(f.quick->match("仮名"));
        // The match left the view at position 4, so Next must reach position 5, the 玻璃 record, and
        // add a second history step.
        f.view->ShowEntry({}, {}, EntryView::Next);
        QVERIFY2(f.panes.main.contains("玻璃"), qPrintable(f.panes.main));
        QCOMPARE(f.frame->historyCount(), 2);
    }
};

YOMIRA_TEST(QuickMatchTest)
#include "tst_QuickMatch.moc"
