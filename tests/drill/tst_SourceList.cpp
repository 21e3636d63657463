/*
 * Checks two halves of the source list: the asynchronous collecting of category words from a
 * dictionary file, and the HTML built from such words. The scan tests write a temporary
 * installation, attach a spy to a CategoryScan, start it on the merged dictionary, and read the
 * word list from the first argument of its finished signal. The HTML test needs neither a
 * dictionary nor a scan, since it passes its words in directly.
 */
#include "CategoryScan.h"
#include "DrillFixture.h"
#include "SourceList.h"
#include "TestRegistry.h"
#include "text/ListLine.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Entries of the given categories (`fenlei` as typed; the editor stores it in store form);
// a category list starting with "C:" belongs to a Chinese-to-Japanese entry.
QList<EntryRecord> entriesOf(const QStringList &categories)
{
    QList<EntryRecord> entries;
    int n = 0;
    for (const QString &fenlei : categories) {
        // The mark belongs to this helper and is cut off before the entry is made: "C:汉语" becomes
        // the category "汉语" with the Chinese flag set.
        const bool chinese = fenlei.startsWith("C:");
        // The running number gives entries their own headwords, w1, w2 and so on, so two entries
        // may share a category and still be separate entries.
        entries.append(DrillFixture::typed(QString("w%1").arg(++n), QString(), chinese ? fenlei.mid(2) : fenlei,
                                           chinese));
    }
    return entries;
}

} // namespace

// The settings window's list of word sources: the category words collected from the
// dictionary, and the list lines made of them.
class SourceListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void categoryWords_data()
    {
        QTest::addColumn<QStringList>("fenlei");
        QTest::addColumn<QStringList>("words");
        // Matching by substring would lose 动词 here, because 自动词 contains it.
        QTest::newRow("a word inside another is a word of its own")
            << QStringList{"自动词", "动词"} << QStringList{"动词", "自动词"};
        // Three entries hold four words between them, 名词, 动物, 动物 and 名词; repeats collapse to two,
        // and the blanks yield no empty word.
        QTest::newRow("blanks: trailing, leading, doubled") << QStringList{"名词  动物 ", " 动物", "名词"}
                                                            << QStringList{"动物", "名词"};
        // The scan hands the word back as the dictionary holds it, with ┍ in place of the voiced
        // ガ, and sorts it in that form.
        QTest::newRow("voiced katakana listed in store form")
            << QStringList{"ガス 名词"} << QStringList{"┍ス", "名词"};
        // The scan knows nothing of the fixed sources: 标准日本语 is reported although
        // SourceList::FixedSources() also has it.
        QTest::newRow("a fixed source that is also a category") << QStringList{"标准日本语 动物"}
                                                                << QStringList{"动物", "标准日本语"};
        QTest::newRow("Chinese-to-Japanese entries give none") << QStringList{"C:汉语", "日语"}
                                                               << QStringList{"日语"};
        QTest::newRow("no Japanese-to-Chinese entry") << QStringList{"C:汉语"} << QStringList{};
        QTest::newRow("empty categories give no word") << QStringList{"", "  "} << QStringList{};
        // Code unit order puts the quotation mark (0x22) before B (0x42), B before a (0x61), and 类
        // last. An order that ignores case would give a, b, B or a, B, b instead.
        QTest::newRow("sorted by code units, letter case kept")
            << QStringList{"b B a", "\"<x>\" 类"} << QStringList{"\"<x>\"", "B", "a", "b", "类"};
    }
    void categoryWords()
    {
        QFETCH(QStringList, fenlei);
        QFETCH(QStringList, words);
        DrillFixture::Installation installation;
        QVERIFY(installation.make(entriesOf(fenlei)));
        // A category never written (Null) gives no word either.
        QVERIFY(DictionaryFixture::alter(installation.mergedDictionary(),
                                         "INSERT INTO zhubiao (jiaming, jiamingB, hanri) VALUES ('ん', 'ん', 0)"));
        CategoryScan scan;
        QSignalSpy finished(&scan, &CategoryScan::finished);
        scan.start(installation.mergedDictionary(), DictionaryFixture::password());
        // QSignalSpy::wait counts only signals that arrive while it waits, so this relies on start
        // returning before finished is emitted.
        QVERIFY(finished.wait(EventWaits::BoundMs));
        QCOMPARE(finished.first().first().toStringList(), words);
    }

    // A scan that can't read its file still ends with finished, carrying an empty list, so a
    // caller waiting for the signal is not left hanging. The same object is used for both
    // failures, which also shows that it can be started again after one.
    void foreignOrMissingFileGivesNoWords()
    {
        DrillFixture::Installation installation;
        QVERIFY(installation.make(entriesOf({"动物"})));
        CategoryScan scan;
        QSignalSpy finished(&scan, &CategoryScan::finished);
        scan.start(installation.mergedDictionary(), "another password");
        QVERIFY(finished.wait(EventWaits::BoundMs));
        scan.start(installation.root() + "data/missing.ymr", DictionaryFixture::password());
        QVERIFY(finished.wait(EventWaits::BoundMs));
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished[0].first().toStringList(), QStringList());
        QCOMPARE(finished[1].first().toStringList(), QStringList());
    }

    void aScanStartedAnewEndsTheOneBefore()
    {
        DrillFixture::Installation installation;
        QVERIFY(installation.make(entriesOf({"动物"})));
        CategoryScan scan;
        QSignalSpy finished(&scan, &CategoryScan::finished);
        scan.start(installation.mergedDictionary(), DictionaryFixture::password());
        // No event loop runs between the two starts, so the second arrives before the first could
        // deliver a result.
        scan.start(installation.mergedDictionary(), DictionaryFixture::password());
        QVERIFY(finished.wait(20000));
        // The first scan's steps were queued before the second's: they have all run by now.
        QVERIFY(!scan.isRunning());
        // The wait returns at the first signal. Handling the remaining events gives a late second
        // one the chance to appear before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toStringList(), QStringList{"动物"});
    }

    // The order is fixed sources, rule, then categories as passed in. Plain words are compared
    // with AppendHtmlLine, while the words with special characters are spelled out as literal
    // markup, so their escaping is checked against fixed text.
    void lines()
    {
        const QString html = SourceList::Html({"动物", "a\"b<c&d", "-"});
        QString expected;
        for (const QString &source : SourceList::FixedSources())
            expected += AppendHtmlLine(source, source, false, 0);
        expected += "<hr noshade size=1 color=#C0C0C0>";
        expected += AppendHtmlLine("动物", "动物", false, 0);
        // Link and text escaped, so the page shows and hands back the word as stored.
        expected += "<p style=\"margin-top: 0; margin-bottom: 0\"><a href=\"|a&quot;b&lt;c&amp;d\">"
                    "<span lang=\"ZH-CN\">a&quot;b&lt;c&amp;d</span></a></font></p>";
        // A category "-" is a word, not a second rule.
        expected += "<p style=\"margin-top: 0; margin-bottom: 0\"><a href=\"|-\">"
                    "<span lang=\"ZH-CN\">&#45;</span></a></font></p>";
        QCOMPARE(html, expected);
        // The loop above takes its sources from FixedSources() itself and would not notice a
        // changed entry or order; this literal list does.
        QCOMPARE(SourceList::FixedSources(),
                 (QStringList{"全部", "生词本", "大学日语", "标准日本语", "考研大纲", "惯用句型"}));
    }
};

YOMIRA_TEST(SourceListTest)
#include "tst_SourceList.moc"
