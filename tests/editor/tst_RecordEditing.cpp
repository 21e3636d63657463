/*
 * Drives the editor through menu and toolbar commands, the navigator and page links, then compares
 * the entry page, the window's counter and navigator, and the records read back from the
 * dictionary. The installation is shared by the whole class, so each test body that opens a
 * dictionary uses a name no other test here uses. Typing is imitated by assigning to the page's
 * fields; it reaches the stored record only when a command makes the editor read the page back.
 * Followed links and raised navigator signals need settle() before their effects are checked,
 * while the tests check directly after choose().
 */
#include "EditorFixture.h"
#include "HScroll.h"
#include "TestRegistry.h"

using namespace EditorFixture;

namespace {

// A menu key has three parts, the place, the menu and the caption. The toolbar keys used further
// down have only the place and the caption.
const QString Next = QStringLiteral("MENU:DICT:下一条");
const QString Previous = QStringLiteral("MENU:DICT:上一条");
const QString First = QStringLiteral("MENU:DICT:最前");
const QString Last = QStringLiteral("MENU:DICT:最后");

// Makes one record per text, in the given order. "a" becomes a record with reading "a" and senses
// "[1.1]a", so a test can tell from field 1 alone which record is on the page.
QList<EntryRecord> readings(const QStringList &texts)
{
    QList<EntryRecord> records;
    for (const QString &text : texts)
        records << typed(text, QStringLiteral("[1.1]") + text);
    return records;
}

} // namespace

// Records on and off the entry page: what is written and how, moving between records,
// adding, deleting and changing a record's direction.
class RecordEditingTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    // Follows typed text into the stored record and back to the page. The two forms differ for
    // voiced katakana, so both directions of the conversion are covered.
    void pageIsWrittenInStoreForm()
    {
        Harness editor(m_installation);
        // A record with no value set: every text field Null.
        const QString path = m_installation.dictionary(QStringLiteral("store.YOMIRA"), {});
        QVERIFY(editor.open(path));
        // QString() compares equal to an empty text, so this shows only that the field looks
        // empty. Whether a column is Null or an empty text is told apart by fieldType() below.
        QCOMPARE(editor.page.field(1), QString());
        editor.page.field(1) = QStringLiteral("ガッコウ");
        editor.page.field(3) = QStringLiteral("学校");
        editor.page.field(5) = QStringLiteral("[1.1]ガ行");
        QVERIFY(editor.choose(Next)); // the only record: written back and shown again

        const EntryRecord record = stored(path).first();
        // The store form puts ┍ where ガ was typed, so ガッコウ becomes ┍ッコウ here and ガ行 becomes ┍行 in
        // the senses. jiamingB keeps the reading as it was typed.
        QCOMPARE(record.jiaming, QStringLiteral("┍ッコウ"));
        QCOMPARE(record.jiamingB, QStringLiteral("ガッコウ"));
        QCOMPARE(record.jieshi, QStringLiteral("[1.1]┍行"));
        QVERIFY(!record.hanri);
        // Fields left empty on the page are written as empty texts, not left Null.
        const qint64 rowid = editor.editor.document()->currentRowId();
        for (const char *field : {"yindiao", "cixing", "liju", "lijujieshi", "fenlei", "ziliao"})
            QCOMPARE(fieldType(path, rowid, QLatin1String(field)), QStringLiteral("text"));
        // Shown again in display form.
        QCOMPARE(editor.page.field(1), QStringLiteral("ガッコウ"));
        QCOMPARE(editor.page.field(5), QStringLiteral("[1.1]ガ行"));
    }

    void searchTextStaysAcrossRecordsAndPages()
    {
        Harness editor(m_installation);
        QList<EntryRecord> records = readings({"a", "b"});
        // The second record has the other direction, so the first step of the loop below changes
        // the page as well as the record.
        records[1].hanri = true;
        QVERIFY(editor.open(m_installation.dictionary(QStringLiteral("search.YOMIRA"), records)));
        editor.page.fields.search() = QStringLiteral("找");
        // The order matters: Next reaches the second record, the toolbar key turns its direction,
        // adding moves to a new record, and First goes back to the start. The search text has to
        // survive each of these steps.
        for (const QString &key : {Next, QStringLiteral("TOOLBAR:日汉"), QStringLiteral("MENU:DICT:添加"), First}) {
            QVERIFY(editor.choose(key));
            QCOMPARE(editor.page.fields.search(), QStringLiteral("找"));
        }
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:关闭")));
        // The path is taken from the context after the close, so this also relies on docPath
        // outliving the closed dictionary.
        QVERIFY(editor.open(editor.editor.context().docPath));
        QCOMPARE(editor.page.fields.search(), QStringLiteral("找"));
    }

    void moving_data()
    {
        // Positions count from 1. At either end the move stays where it is and does not wrap:
        // Previous from 1 gives 1, and Next from 3 of 3 gives 3.
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("next") << 1 << Next << 2;
        QTest::newRow("previous") << 2 << Previous << 1;
        QTest::newRow("previous at the first") << 1 << Previous << 1;
        QTest::newRow("next at the last") << 3 << Next << 3;
        QTest::newRow("first") << 3 << First << 1;
        QTest::newRow("last") << 1 << Last << 3;
    }
    void moving()
    {
        QFETCH(int, from);
        QFETCH(QString, key);
        QFETCH(int, to);
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("move.YOMIRA"), readings({"a", "b", "c"}));
        QVERIFY(editor.open(path));
        while (editor.window.navigator()->value() < from)
            QVERIFY(editor.choose(Next));
        // Typed only after the walk above, because each Next writes the page back and earlier
        // typing would land in a record passed on the way. The count of forms is taken here too,
        // so that only the tested command adds to it.
        editor.page.field(9) = QStringLiteral("typed on record ") + QString::number(from);
        const int forms = editor.page.forms;

        QVERIFY(editor.choose(key));
        QCOMPARE(editor.window.navigator()->value(), to);
        QCOMPARE(editor.window.counterText(), QStringLiteral("%1/3").arg(to));
        // The record left (or kept, at either end) holds the typing, and is shown anew.
        QCOMPARE(stored(path).at(from - 1).ziliao, QStringLiteral("typed on record ") + QString::number(from));
        QCOMPARE(editor.page.forms, forms + 1);
        // Readings run from "a", so position 3 gives 'a' + 3 - 1, which is "c".
        QCOMPARE(editor.page.field(1), QString(QChar(u'a' + to - 1)));
    }

    // The user drags the navigator while the page is still answering: the moves that pile up
    // become one, to where the navigator was left.
    void navigatorBurstBecomesOneMove()
    {
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("drag.YOMIRA"), readings({"a", "b", "c", "d", "e"}));
        QVERIFY(editor.open(path));
        // Taken after opening, so the comparison below counts only the reads caused by the
        // navigator.
        const int fetches = editor.page.fetches;
        HScroll *navigator = editor.window.navigator();
        // There is no settle() between the turns, so the moves to 3 and 5 arrive while the move to
        // 2 is still waiting for the page. The 5 replaces the 3, which is why two reads are
        // expected and not three.
        for (const int value : {2, 3, 5}) {
            navigator->setValue(value);
            Q_EMIT navigator->Change();
        }
        QVERIFY(editor.settle());
        QCOMPARE(editor.page.fetches, fetches + 2); // the first move, then one to the latest value
        QCOMPARE(editor.window.counterText(), QStringLiteral("5/5"));
        QCOMPARE(editor.page.field(1), QStringLiteral("e"));
    }

    void addingShowsAnEmptyLastRecord()
    {
        Harness editor(m_installation);
        QList<EntryRecord> records = readings({"a", "b", "c"});
        // Starting from a record of the other direction shows that a new record does not take over
        // the direction of the one left behind.
        records[0].hanri = true;
        const QString path = m_installation.dictionary(QStringLiteral("add.YOMIRA"), records);
        QVERIFY(editor.open(path));
        // Typed on the first record just before the add, and expected in that record afterwards,
        // so adding has to write the page back before it moves on.
        editor.page.field(2) = QStringLiteral("ā");
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:添加")));

        QCOMPARE(editor.window.counterText(), QStringLiteral("4/4"));
        QVERIFY(editor.showsJapanesePage());
        QCOMPARE(editor.page.field(1), QString());
        QCOMPARE(stored(path).size(), 4);
        QCOMPARE(stored(path).first().yindiao, QStringLiteral("ā"));
        const qint64 added = editor.editor.document()->currentRowId();
        // A new record has Null in its reading until the page is first written back. After a
        // write-back, an empty field would be an empty text instead.
        QCOMPARE(fieldType(m_installation.file(QStringLiteral("add.YOMIRA")), added, QStringLiteral("jiaming")),
                 QStringLiteral("null"));
        QVERIFY(!stored(path).last().hanri);
        QVERIFY(editor.window.navigator()->isEnabled());
        QVERIFY(editor.commands().isChecked(QStringLiteral("TOOLBAR:日汉")));
    }

    void deleting_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("left");
        // Deleting the first record shows the one that takes its place, so "b" at 1/2. Deleting
        // the last shows the one before it: 3 of 3 gives "b" at 2/2. A record that is the only one
        // stays even when the question is confirmed.
        QTest::newRow("the first") << QStringList{"a", "b", "c"} << 1 << "1/2" << "b" << QStringList{"b", "c"};
        QTest::newRow("record k") << QStringList{"a", "b", "c"} << 3 << "2/2" << "b" << QStringList{"a", "b"};
        QTest::newRow("the second of two") << QStringList{"a", "b"} << 2 << "1/1" << "a" << QStringList{"a"};
        QTest::newRow("the only one") << QStringList{"a"} << 1 << "1/1" << "a" << QStringList{"a"};
    }
    void deleting()
    {
        QFETCH(QStringList, records);
        QFETCH(int, at);
        QFETCH(QString, counter);
        QFETCH(QString, shown);
        QFETCH(QStringList, left);
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("delete.YOMIRA"), readings(records));
        QVERIFY(editor.open(path));
        while (editor.window.navigator()->value() < at)
            QVERIFY(editor.choose(Next));
        // Must not turn up in any record afterwards. A write-back during the deletion could
        // otherwise put it into the neighbour that is shown next.
        editor.page.field(5) = QStringLiteral("typed on the deleted record");

        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:删除")));
        QVERIFY(editor.shown(EditorWindow::Panel::Delete));
        // Answer 0 confirms the deletion and answer 1 declines it.
        QVERIFY(editor.answer(EditorWindow::Panel::Delete, 0));

        QVERIFY(!editor.shown(EditorWindow::Panel::Delete));
        QCOMPARE(editor.window.counterText(), counter);
        QCOMPARE(editor.page.field(1), shown);
        QStringList remaining;
        for (const EntryRecord &record : stored(path)) {
            remaining << record.jiaming;
            // In the row with a single record this covers the surviving record as well: its typing
            // is dropped, not saved.
            QVERIFY(record.jieshi != QStringLiteral("typed on the deleted record"));
        }
        QCOMPARE(remaining, left);
        // With one record left there is nowhere to move, so the navigator is switched off.
        QCOMPARE(editor.window.navigator()->isEnabled(), left.size() > 1);
    }

    void deleteAnsweredNoKeepsTheRecord()
    {
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("keep.YOMIRA"), readings({"a", "b"}));
        QVERIFY(editor.open(path));
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:删除")));
        QVERIFY(editor.answer(EditorWindow::Panel::Delete, 1));
        QVERIFY(!editor.shown(EditorWindow::Panel::Delete));
        QCOMPARE(stored(path).size(), 2);
    }

    void directionSwitchWritesOnlyTheDirection()
    {
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("direction.YOMIRA"), readings({"a"}));
        QVERIFY(editor.open(path));
        const EntryRecord before = stored(path).first();
        // Every field gets a text of its own, so a lost or swapped field shows up in the
        // comparisons below.
        for (int i = 1; i <= EntryFields::Count; ++i)
            editor.page.field(i) = QStringLiteral("text %1").arg(i);
        const EntryFields typedTexts = editor.page.fields;

        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:汉日")));
        QVERIFY(editor.showsChinesePage());
        QCOMPARE(editor.page.fields, typedTexts);
        EntryRecord after = stored(path).first();
        QVERIFY(after.hanri);
        // Puts the old direction back into the copy. The comparison of whole records then proves
        // that hanri was the only value that changed.
        after.hanri = before.hanri;
        QCOMPARE(after, before);
        for (const char *key : {"MENU:DICT:汉日", "TOOLBAR:汉日"})
            QVERIFY(editor.commands().isChecked(QString::fromUtf8(key)));
        for (const char *key : {"MENU:DICT:日汉", "TOOLBAR:日汉"})
            QVERIFY(!editor.commands().isChecked(QString::fromUtf8(key)));

        // The same direction again still reloads the page with the texts; the typing reaches
        // the record at the next write-back.
        const int forms = editor.page.forms;
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:汉日")));
        QCOMPARE(editor.page.forms, forms + 1);
        QCOMPARE(editor.page.fields, typedTexts);
        QVERIFY(editor.commands().isChecked(QStringLiteral("TOOLBAR:汉日")));
        QVERIFY(editor.choose(Next));
        // Field 9 of the page is stored as ziliao, hence "text 9". Next has no other record to go
        // to here, but it still writes the page back.
        QCOMPARE(stored(path).first().ziliao, QStringLiteral("text 9"));
    }

    void editCommandsGoToThePage()
    {
        Harness editor(m_installation);
        QVERIFY(editor.open(m_installation.dictionary(QStringLiteral("edit.YOMIRA"), readings({"a"}))));
        for (const char *key : {"TOOLBAR:剪切", "MENU:EDIT:复制", "MENU:EDIT:粘贴", "TOOLBAR:撤销", "MENU:EDIT:重复"})
            QVERIFY(editor.choose(QString::fromUtf8(key)));
        // The list is compared as a whole, so the order counts too, and menu and toolbar keys have
        // to lead to the same page commands.
        QCOMPARE(editor.page.editCommands, (QList<HtmlPane::EditCommand>{HtmlPane::Cut, HtmlPane::Copy,
                                             HtmlPane::Paste, HtmlPane::Undo, HtmlPane::Redo}));
        QCOMPARE(editor.page.fetches, 0); // nothing is written
    }

    void pageLinks()
    {
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("links.YOMIRA"), readings({"a", "b"}));
        QVERIFY(editor.open(path));
        editor.editor.followLink(QStringLiteral("|TIANJIA"));
        QVERIFY(editor.settle());
        QCOMPARE(editor.window.counterText(), QStringLiteral("3/3"));
        editor.editor.followLink(QStringLiteral("|SHANCHU"));
        QVERIFY(editor.settle());
        QVERIFY(editor.shown(EditorWindow::Panel::Delete));
        // Declined, so the three records counted at the end are the two from the start and the one
        // added by the link.
        QVERIFY(editor.answer(EditorWindow::Panel::Delete, 1));
        // Commands are compared exactly.
        for (const char *href : {"|tianjia", "TIANJIA2", "|SHANCHU|"})
            editor.editor.followLink(QLatin1String(href));
        QVERIFY(editor.settle());
        QCOMPARE(stored(path).size(), 3);
        QVERIFY(!editor.shown(EditorWindow::Panel::Delete));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it for
// the meta-object code to see the class.
YOMIRA_TEST(RecordEditingTest)
#include "tst_RecordEditing.moc"
