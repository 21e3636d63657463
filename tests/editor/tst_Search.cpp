/*
 * Types a pattern into the page's search field, runs the search and checks which record is shown
 * afterwards. Dictionaries are written from compact rows by makeFile(), and the data table pairs
 * each with a starting position, a pattern and the position expected. The search starts behind the
 * current record and stops at the last one; when nothing is found the position stays as it was.
 * The remaining tests cover an empty pattern and the link on the entry page.
 */
#include "EditorFixture.h"
#include "HScroll.h"
#include "TestRegistry.h"

using namespace EditorFixture;

namespace {

const QString Search = QStringLiteral("MENU:DICT:搜索");

// Records written "reading|written form|senses|categories" (as typed), in the order the
// editor shows them; "NULL" as the written form leaves the field Null.
QString makeFile(const Installation &installation, const QString &name, const QStringList &rows)
{
    QList<EntryRecord> records;
    QStringList nullWritten;
    for (const QString &row : rows) {
        // value() gives an empty text for a part that is not there, so "a||start" has an empty
        // written form, the senses "start" and no categories.
        const QStringList f = row.split(QLatin1Char('|'));
        EntryRecord record = typed(f.value(0), f.value(2));
        record.hanzi = f.value(1);
        record.fenlei = f.value(3);
        if (record.hanzi == QLatin1String("NULL"))
            nullWritten << f.value(0);
        records << record;
    }
    const QString path = installation.dictionary(name, records);
    // The record is first written with the text "NULL" and set to a real Null here. It is found by
    // jiamingB, which holds the reading as typed, so a reading must be unique among the rows to
    // change just one record. If the update fails, the returned path is empty.
    for (const QString &reading : nullWritten)
        if (!DictionaryFixture::alter(path, QStringLiteral("UPDATE zhubiao SET hanzi = NULL WHERE jiamingB = '%1'").arg(reading)))
            return QString();
    return path;
}

} // namespace

// The forward search over the open file: what it looks in, where it starts and stops, and
// that the search text keeps its pattern characters.
class SearchTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    void search_data()
    {
        // Both positions count from 1. Where "shown" equals "from", the search found nothing and
        // the editor must stay on its record.
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shown");

        const QStringList cats{"a|猫|[1.1]猫", "b|犬|[1.1]狗", "c|猫|[1.1]小猫", "d|猫|[1.1]大猫"};
        // Record 2 holds 犬 and 狗, so the search from 1 passes it and stops at 3, not at the later
        // match in 4.
        QTest::newRow("the next that holds it") << cats << 1 << "猫" << 3;
        QTest::newRow("from the middle") << cats << 3 << "猫" << 4;
        QTest::newRow("never the current record") << cats << 2 << "狗" << 2;
        QTest::newRow("no wrap to the start") << cats << 4 << "狗" << 4;
        QTest::newRow("nothing holds it") << cats << 1 << "鸟" << 1;

        const QStringList texts{"a||start", "b||it's a cat", "c||its cat", "d||3号 ox", "e||CAT? no: Cut"};
        QTest::newRow("single quote") << texts << 1 << "it's" << 2;
        // From 3, record 4 has no "cat" in it and record 5 matches through "CAT".
        QTest::newRow("letter case ignored") << texts << 3 << "cat" << 5;
        QTest::newRow("* any run") << texts << 1 << "it*cat" << 2;
        QTest::newRow("? one character") << texts << 2 << "c?t" << 3;
        QTest::newRow("# one digit") << texts << 1 << "#号" << 4;
        QTest::newRow("[list] with a range") << texts << 1 << "[0-9]号" << 4;
        QTest::newRow("[list] of one") << texts << 1 << "[x]" << 4;
        // Case is ignored inside the list too: "CAT" is ruled out by [!a], and record 5 is found
        // through "Cut".
        QTest::newRow("[!list]") << texts << 3 << "C[!a]t" << 5;
        // Record 4 contains an x, so staying on 1 shows that the open bracket is not simply
        // skipped.
        QTest::newRow("unclosed [ finds nothing") << texts << 1 << "[x" << 1;

        // What is looked in: reading, written form, senses, examples, translations and the
        // extra material, joined; never the categories.
        const QStringList fields{"a||start", "b|日|本", "c||[1.1]x|动物", "d|NULL|[1.1]找我", "e|ガム|[1.1]ガム"};
        // Neither field holds 日本 by itself: 日 is the written form and 本 the senses, and only the
        // joined text matches.
        QTest::newRow("across the joined fields") << fields << 1 << "日本" << 2;
        QTest::newRow("categories are not searched") << fields << 1 << "动物" << 1;
        // A Null in one field must not hide the others, so the record is still found through its
        // senses.
        QTest::newRow("a Null written form") << fields << 1 << "找我" << 4;
        QTest::newRow("voiced katakana") << fields << 1 << "ガム" << 5;
        QTest::newRow("by its reading") << fields << 1 << "e" << 5;
    }
    void search()
    {
        QFETCH(QStringList, records);
        QFETCH(int, from);
        QFETCH(QString, text);
        QFETCH(int, shown);
        Harness editor(m_installation);
        const QString path = makeFile(m_installation, QStringLiteral("search.YOMIRA"), records);
        QVERIFY(editor.open(path));
        while (editor.window.navigator()->value() < from)
            QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        editor.page.fields.search() = text;
        // This goes into a field that is searched. In the row looking for "e" it contains that
        // letter itself, yet the search must go on to record 5 and not stop at its start.
        editor.page.field(9) = QStringLiteral("typed before the search");

        QVERIFY(editor.choose(Search));
        QCOMPARE(editor.window.navigator()->value(), shown);
        QCOMPARE(editor.window.counterText(), QStringLiteral("%1/%2").arg(shown).arg(records.size()));
        // The first part of a row is the reading, so "c|猫|[1.1]小猫" expects "c" on the page.
        QCOMPARE(editor.page.field(1), records.at(shown - 1).section(QLatin1Char('|'), 0, 0));
        QCOMPARE(editor.page.fields.search(), text);
        // Holds for the rows without a match as well: a search that finds nothing must also end
        // the busy state.
        QVERIFY(!editor.window.isBusy());
        // The page went into the record the search started from.
        QCOMPARE(stored(path).at(from - 1).ziliao, QStringLiteral("typed before the search"));
    }

    void emptySearchTextDoesNothing()
    {
        Harness editor(m_installation);
        const QString path = makeFile(m_installation, QStringLiteral("empty.YOMIRA"), {"a||x", "b||"});
        QVERIFY(editor.open(path));
        editor.page.field(9) = QStringLiteral("typed");
        const int forms = editor.page.forms;
        // Tried through the menu and then through the page link, since both have to ignore an
        // empty pattern. An unchanged count of forms means the page was not loaded again, so the
        // typing is still on it.
        QVERIFY(editor.choose(Search));
        editor.editor.followLink(QStringLiteral("|SOUSUO"));
        QVERIFY(editor.settle());
        QCOMPARE(editor.window.counterText(), QStringLiteral("1/2"));
        QCOMPARE(editor.page.forms, forms);
        QCOMPARE(stored(path).first().ziliao, QString()); // nothing written
    }

    void entryPageLinkSearches()
    {
        Harness editor(m_installation);
        QVERIFY(editor.open(makeFile(m_installation, QStringLiteral("link.YOMIRA"), {"a||x", "b||y", "c||x"})));
        editor.page.fields.search() = QStringLiteral("x");
        // Records 1 and 3 both hold "x". The search starts behind record 1, so it ends on 3.
        editor.editor.followLink(QStringLiteral("|SOUSUO"));
        QVERIFY(editor.settle());
        QCOMPARE(editor.window.counterText(), QStringLiteral("3/3"));
        // The search is one of the commands the preview switches off.
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:预览")));
        QVERIFY(!editor.commands().isEnabled(Search));
    }
};

YOMIRA_TEST(SearchTest)
#include "tst_Search.moc"
