/*
 * Fills a small dictionary, runs MiniLookup on it and checks the HTML it produces. The lookup
 * hands its pages to a callback, one for each record found and each longer than the one before, so
 * the helper run returns the last page and can also collect all of them. Records have to be added
 * after open() and before load(), since the lookup works on the loaded record set. The same record
 * set is used for several lookups in a row, so a lookup must leave its position unchanged.
 */
#include "MiniDictionary.h"
#include "lists/MiniLookup.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Returns the last page reported, or an empty string if the callback was never called. The
// optional list receives the pages in the order they came.
QString run(Recordset &dictRs, const QString &word, QStringList *pages = nullptr)
{
    QString last;
    // The callback writes to local variables and the result is returned right after, so this
    // relies on the lookup having made all its calls before run() ends.
    MiniLookup(dictRs).run(word, [&](const QString &html) {
        last = html;
        if (pages)
            *pages << html;
    });
    return last;
}

} // namespace

class MiniLookupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shortened_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("result");
        // The bracketed numbers are dropped from the start of a field, and those further on become
        // a full-width semicolon between the parts.
        QTest::newRow("first sense") << "[1.1]吃" << "吃";
        QTest::newRow("first part of speech") << "[1]他动词" << "他动词";
        QTest::newRow("further senses") << "[1.1]吃[1.2]喝" << "吃；喝";
        // Digits and stops are removed outside the brackets as well, so "3.5倍" is reduced to "倍".
        QTest::newRow("digits and stops in the text") << "[1.1]3.5倍" << "倍";
        QTest::newRow("second part of speech") << "[1]名[2]サ变" << "名；サ变";
    }
    void shortened()
    {
        QFETCH(QString, field);
        QFETCH(QString, result);
        QCOMPARE(MiniLookup::shortened(field), result);
    }

    void lines()
    {
        MiniDictionary d;
        QVERIFY(d.open());
        // The values are reading, written form, parts of speech and senses; the last argument,
        // where given, makes it a Chinese entry.
        QVERIFY(d.add("たべる", "食べる", "[1]他动词", "[1.1]吃"));
        QVERIFY(d.add("chi1", "吃", "[1]动词", "食べる", true)); // found by its senses
        // An empty QVariant stores Null, which is different from an empty text and has to be left
        // out of the page too.
        QVERIFY(d.add(QVariant(), "喝", QVariant(), "[1.1]飲む", true));
        QVERIFY(d.add("ビール", QVariant(), "[1]名词", QVariant()));
        QVERIFY(d.load());

        // Japanese entry: reading with the written form in brackets, Japanese head,
        // Chinese explanation.
        const QString japanese = run(d.dictRs, "たべる");
        QVERIFY(japanese.startsWith("<p style=\"margin-top: 0; margin-bottom: 0\"><B><font face=\"MS Gothic\">"
                                    "<span lang=\"JA\">たべる[食べる]</span></font></B>"));
        QVERIFY(japanese.contains("<span lang=\"ZH-CN\">[他动词]</span></font>"));
        QVERIFY(japanese.endsWith("<span lang=\"ZH-CN\">吃</span></font></p>"));

        // Chinese entry, found by its senses: the reading in full-width brackets first.
        const QString chinese = run(d.dictRs, "食べる");
        // The word is also the written form of the first record, so the Chinese head is looked for
        // anywhere in the page and not at its start.
        QVERIFY(chinese.contains("<span lang=\"ZH-CN\">（chi1）吃</span>"));
        // The languages swap roles for a Chinese entry: the head is tagged as Chinese and the
        // explanation as Japanese.
        QVERIFY(chinese.contains("<span lang=\"JA\">[动词]</span>"));

        // No reading (Null): only the written form; no parts of speech: no line for them.
        const QString noReading = run(d.dictRs, "喝");
        QVERIFY(noReading.contains("<span lang=\"ZH-CN\">喝</span>"));
        // One span for the head and one for the senses; a third would mean an empty line for the
        // parts of speech.
        QCOMPARE(noReading.count("<span"), 2);

        // Voiced katakana: typed, looked up in store form, shown in display form; no senses.
        const QString katakana = run(d.dictRs, "ビール");
        QVERIFY(katakana.contains("<span lang=\"JA\">ビール</span>"));
        QCOMPARE(katakana.count("<span"), 2);
    }

    void matches_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("matches");
        QTest::addColumn<QString>("firstHead");
        QTest::newRow("no match") << "みず" << 0 << "";
        // Six records share this reading, but the page stops at five.
        QTest::newRow("by reading, first record included") << "あ" << 5 << "あ[亜]";
        // The word stands in both the written form and the senses of the same record, which must
        // still be listed once.
        QTest::newRow("by written form") << "猫" << 1 << "ねこ[猫]";
        QTest::newRow("letter case ignored") << "NEKO" << 1 << "neko";
        QTest::newRow("single quote taken literally") << "it's" << 1 << "it's";
        // No stored reading has two quotes. If the pair were read as one escaped quote, the record
        // "it's" would be found.
        QTest::newRow("quote does not widen the match") << "it''s" << 0 << "";
    }
    void matches()
    {
        QFETCH(QString, word);
        QFETCH(int, matches);
        QFETCH(QString, firstHead);

        MiniDictionary d;
        QVERIFY(d.open());
        const QStringList written{"亜", "阿", "唖", "吾", "娃", "痾"};
        for (const QString &w : written)
            QVERIFY(d.add("あ", w, "[1]名", "[1.1]x"));
        QVERIFY(d.add("ねこ", "猫", "[1]名", "[1.1]猫"));
        QVERIFY(d.add("neko", QVariant(), QVariant(), "[1.1]y"));
        QVERIFY(d.add("it's", QVariant(), QVariant(), "[1.1]z"));
        QVERIFY(d.load());

        QStringList pages;
        const QString last = run(d.dictRs, word, &pages);
        // Without a match there is still exactly one page, the text for not found, and the checks
        // on growing pages below do not apply.
        if (matches == 0) {
            QCOMPARE(pages, QStringList{MiniLookup::notFoundText()});
            return;
        }
        // The page grows one record at a time, up to five.
        QCOMPARE(pages.size(), matches);
        // Each entry has one bold head, so the heads count the entries.
        QCOMPARE(last.count("<B>"), matches);
        QVERIFY(last.contains(firstHead + "</span>"));
        QVERIFY(pages.first().indexOf(firstHead + "</span>") >= 0);
        // New entries are appended after the earlier ones, so the first page remains the beginning
        // of the last.
        QVERIFY(pages.last().startsWith(pages.first()));
    }

    // With two records the last one is at position 1, counted from 0. The word looked up is in the
    // record at position 0, so a lookup that moved the shared record set to its match would be
    // noticed.
    void recordSetIsNotMoved()
    {
        MiniDictionary d;
        QVERIFY(d.open());
        QVERIFY(d.add("a", "b", "[1]c", "[1.1]d"));
        QVERIFY(d.add("e", "f", "[1]g", "[1.1]h"));
        QVERIFY(d.load());
        d.dictRs.MoveLast();
        run(d.dictRs, "a");
        QCOMPARE(d.dictRs.AbsolutePosition(), 1);
    }
};

YOMIRA_TEST(MiniLookupTest)
#include "tst_MiniLookup.moc"
