/*
 * Checks FormatSenses, which turns four dictionary fields with numbered markers into html. A part
 * of speech is marked [i], a sense [i.j], an example and its translation [i.j.k], and the output
 * nests them in that order. Fixed rows give exact html for the single rules, and random fields are
 * compared with a plain reference that searches for each marker separately. The remaining tests
 * bound the output size for overlapping segments and check that the installed templates contain
 * the placeholders to be filled.
 */
#include "entry/EntryTemplates.h"
#include "entry/SenseFormatter.h"
#include "TestRegistry.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Each template has a tag of its own, with 0 or 1 for the direction, so the expected html shows
// which one was chosen.
EntryTemplates templates()
{
    EntryTemplates t;
    t.partOfSpeech[0] = "<P0>[@cixing]</P0>";
    t.partOfSpeech[1] = "<P1>[@cixing]</P1>";
    t.sense[0] = "<S0>[@jieshi]</S0>";
    t.sense[1] = "<S1>[@jieshi]</S1>";
    t.example[0] = "<E0>[@liju]</E0>";
    t.example[1] = "<E1>[@liju]</E1>";
    t.translation[0] = "<T0>[@lijujieshi]</T0>";
    t.translation[1] = "<T1>[@lijujieshi]</T1>";
    t.noPartOfSpeech = "<N/>";
    return t;
}

// The formatter's rule as it reads, each marker looked for anew in the whole field: the
// yardstick for the one that finds every marker in one pass.
QString segmentsByRescanning(QString cixing, QString jieshi, QString liju, QString lijujieshi)
{
    // Only a field without any square bracket gets the default marker: 名词 becomes [1]名词. An empty
    // field stays empty, and ]x stays as it is and therefore shows nothing.
    const auto prepare = [](QString &field, const char *marker) {
        if (!field.isEmpty() && !field.contains('[') && !field.contains(']'))
            field.prepend(marker);
    };
    prepare(cixing, "[1]");
    prepare(jieshi, "[1.1]");
    prepare(liju, "[1.1.1]");
    prepare(lijujieshi, "[1.1.1]");
    struct Found { bool found = false; bool last = false; QString text; };
    // Cuts out the text behind the first occurrence of a marker. It runs to the next marker with
    // the same parent, else to the next opening bracket, else to the end of the field. In
    // [1.1]a[x]b[1.2]c the marker [1.1] with sibling [1. gives a[x]b, because the sibling is
    // looked for before the bracket.
    const auto segment = [](const QString &field, const QString &marker, const QString &sibling) {
        Found f;
        const qsizetype at = field.indexOf(marker);
        if (at < 0)
            return f;
        f.found = true;
        const qsizetype start = at + marker.size();
        const qsizetype bracket = field.indexOf('[', start);
        // An opening bracket of whatever kind behind the marker makes it not the last, even when
        // it starts no valid marker.
        f.last = bracket < 0;
        qsizetype end = sibling.isEmpty() ? -1 : field.indexOf(sibling, start);
        if (end < 0)
            end = bracket < 0 ? field.size() : bracket;
        f.text = field.mid(start, end - start);
        return f;
    };
    // Tested after the default marker was added, so this appears only for a part of speech that
    // was empty from the start, and once for the whole output.
    QString out = cixing.isEmpty() ? "<N/>" : "";
    // The bounds 3, 20 and 10 are the numbers that can show. [4], [1.21] and [1.1.11] are never
    // asked for, though their brackets still end the text before them.
    for (int i = 1; i <= 3; ++i) {
        const Found p = segment(cixing, QString("[%1]").arg(i), {});
        // The numeral depends on [2] standing anywhere in the field. So [1][2]动词 gives Ⅰ alone for
        // the first part, since its text is empty, and Ⅱ[动词] for the second.
        if (p.found)
            out += "<P0>" + QString(cixing.contains("[2]") ? "ⅠⅡⅢ" : "").mid(i - 1, 1)
                + (p.text.isEmpty() ? QString() : "[" + p.text + "]") + "</P0>";
        // Runs whether or not the part was found, which is why senses still appear when the part
        // of speech is empty.
        for (int j = 1; j <= 20; ++j) {
            const Found s = segment(jieshi, QString("[%1.%2]").arg(i).arg(j), QString("[%1.").arg(i));
            if (s.found)
                out += "<S0>" + s.text + "</S0>";
            for (int k = 1; k <= 10; ++k) {
                const QString marker = QString("[%1.%2.%3]").arg(i).arg(j).arg(k);
                const QString sibling = QString("[%1.%2.").arg(i).arg(j);
                const Found e = segment(liju, marker, sibling);
                if (e.found)
                    out += "<E0>" + e.text + "</E0>";
                const Found t = segment(lijujieshi, marker, sibling);
                if (t.found)
                    out += "<T0>" + t.text + "</T0>";
                // The last example ends the loop for translations too: with [1.1.1]x as the only
                // example, a translation [1.1.2]u is not reached.
                if (e.found && e.last)
                    break;
            }
            // Stops only at a sense that was found and is the last in its field. Where a sense is
            // missing the loop goes on, so examples of later numbers can still be shown.
            if (s.found && s.last)
                break;
        }
        // With an empty part of speech nothing is ever found here, so all three parts are gone
        // through.
        if (p.found && p.last)
            break;
    }
    return out;
}

} // namespace

class SenseFormatterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formats_data()
    {
        QTest::addColumn<QString>("cixing");
        QTest::addColumn<QString>("jieshi");
        QTest::addColumn<QString>("liju");
        QTest::addColumn<QString>("lijujieshi");
        QTest::addColumn<bool>("hanri");
        QTest::addColumn<QString>("html");

        QTest::newRow("default markers") << "名词" << "意思" << "例" << "译" << false
                                         << "<P0>[名词]</P0><S0>意思</S0><E0>例</E0><T0>译</T0>";
        QTest::newRow("numerals when there is a second part of speech")
            << "[1]名词[2]动词" << "[1.1]a[2.1]b" << "" << "" << false
            << "<P0>Ⅰ[名词]</P0><S0>a</S0><P0>Ⅱ[动词]</P0><S0>b</S0>";
        QTest::newRow("empty part of speech: 410 first, every part shown")
            << "" << "[1.1]a[2.1]b[3.1]c" << "" << "" << false << "<N/><S0>a</S0><S0>b</S0><S0>c</S0>";
        QTest::newRow("part of speech with the numeral alone") << "[1][2]动词" << "[1.1]a" << "" << "" << false
                                                               << "<P0>Ⅰ</P0><S0>a</S0><P0>Ⅱ[动词]</P0>";
        QTest::newRow("sense runs to the next sense of its part")
            << "[1]n" << "[1.1]a[x]b[1.2]c" << "" << "" << false << "<P0>[n]</P0><S0>a[x]b</S0><S0>c</S0>";
        // The closing bracket belongs to the marker searched for, so [1.1] does not match the
        // beginning of [1.10].
        QTest::newRow("[1.1] is not [1.10]") << "[1]n" << "[1.10]ten" << "" << "" << false << "<P0>[n]</P0><S0>ten</S0>";
        QTest::newRow("numbers out of range never show")
            << "[1]n[4]x" << "[1.21]s" << "[1.1.11]e" << "" << false << "<P0>[n]</P0>";
        QTest::newRow("example loop ends at the last example")
            << "[1]n" << "[1.1]s" << "[1.1.1]x" << "[1.1.1]t[1.1.2]u" << false
            << "<P0>[n]</P0><S0>s</S0><E0>x</E0><T0>t</T0>";
        // [2.1] follows [1.1], so the first sense is not the last and the loop reaches [1.3.1].
        // The part [1] is the last one, so the sense t of part 2 is left out.
        QTest::newRow("example without its sense") << "[1]n" << "[1.1]s[2.1]t" << "[1.3.1]x" << "" << false
                                                   << "<P0>[n]</P0><S0>s</S0><E0>x</E0>";
        QTest::newRow("closing bracket only shows nothing") << "]x" << "" << "" << "" << false << "";
        // The language marks must become font tags first. Their square brackets would otherwise
        // keep the field from getting its default marker [1.1].
        QTest::newRow("language mark then default marker")
            << "" << "[J]日本[/J]" << "" << "" << false << "<N/><S0><font face=\"MS Gothic\"lang=\"JA\">日本</font></S0>";
        QTest::newRow("chinese-to-japanese templates, 411 for translations")
            << "名" << "[1.1]s" << "[1.1.1]x" << "[1.1.1]t" << true << "<P1>[名]</P1><S1>s</S1><E1>x</E1><T1>t</T1>";
        QTest::newRow("store form shown in display form") << "[1]n" << "[1.1]┍ラス" << "" << "" << false
                                                          << "<P0>[n]</P0><S0>ガラス</S0>";
        QTest::newRow("lower-case chinese mark") << "[1]n" << "[1.1][c]水[/c]" << "" << "" << false
                                                 << "<P0>[n]</P0><S0><font face=\"宋体\">水</font></S0>";
    }
    void formats()
    {
        QFETCH(QString, cixing);
        QFETCH(QString, jieshi);
        QFETCH(QString, liju);
        QFETCH(QString, lijujieshi);
        QFETCH(bool, hanri);
        QFETCH(QString, html);
        QCOMPARE(FormatSenses(templates(), cixing, jieshi, liju, lijujieshi, hanri), html);
    }

    // Random marker soup, numbers in and out of range, leading zeros, half markers: the
    // one-pass formatter finds what looking for each marker anew finds.
    void findsWhatRescanningFinds()
    {
        // Half markers matter because the sibling search looks only for a beginning such as [1.
        // and so ends a segment at them. [01.1] must not count as [1.1].
        const QStringList pieces{"[1]", "[2]", "[3]", "[4]", "[1.1]", "[1.2]", "[2.1]", "[1.10]", "[1.20]",
                                 "[1.21]", "[01.1]", "[1.1.1]", "[1.1.2]", "[1.2.1]", "[1.1.10]", "[2.1.1]",
                                 "[1.", "[1.1.", "[12.1]", "[", "]", "a", "bc", " ", "[x]", "[1.1.1.1]"};
        // A fixed seed gives the same fields in each run, so a failing round can be repeated.
        QRandomGenerator random(20240301);
        for (int round = 0; round < 800; ++round) {
            QString fields[4];
            for (QString &field : fields) {
                // Gives 0 to 11 pieces, so empty fields are covered too.
                const int count = random.bounded(12);
                for (int n = 0; n < count; ++n)
                    field += pieces.at(random.bounded(pieces.size()));
            }
            // ToDisplayForm and the language marks change none of these pieces.
            const QString expected = segmentsByRescanning(fields[0], fields[1], fields[2], fields[3]);
            QCOMPARE(FormatSenses(templates(), fields[0], fields[1], fields[2], fields[3], false), expected);
        }
    }

    // Markers of many parents written out of order make segments overlap; the text stays
    // within a few times the fields instead of repeating them dozens of times.
    void overlappingSegmentsStayBounded()
    {
        // Sixty markers [i.j.1] stand before the long run and their siblings [i.j.2] behind it.
        // Cut by the plain rule, each of the sixty segments would contain the 200000 characters,
        // about 12 million in all, while the limit below is about 1.6 million.
        QString liju;
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 20; ++j)
                liju += QString("[%1.%2.1]").arg(i).arg(j);
        liju += QString(200000, QChar('x'));
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 20; ++j)
                liju += QString("[%1.%2.2]").arg(i).arg(j);
        const QString html = FormatSenses(templates(), {}, {}, liju, {}, false);
        // The lower bound makes sure the run is shown at all; an output that dropped it would pass
        // the upper bound.
        QVERIFY(html.size() > 200000);
        QVERIFY(html.size() < 3 * liju.size() + 1000000);
    }

    void shippedTemplatesHoldTheirPlaceholders()
    {
        // Reads the installed files instead of the short templates above, since a placeholder lost
        // from a shipped template would not show in the other tests.
        const EntryTemplates t = EntryTemplates::load(QStringLiteral(YOMIRA_INSTALL_DIR "/sys/"));
        QVERIFY(t.headJapanese.contains("href=\"|LANGDU-[LANGDUNEIRONG]\""));
        for (const char *placeholder : {"[@jiaming]", "[@yindiao]", "[@hanzi]"})
            QVERIFY(t.headJapanese.contains(placeholder));
        QVERIFY(t.headChinese.contains("[@jiaming]") && t.headChinese.contains("[@hanzi]"));
        QVERIFY(t.category.contains("[@fenlei]"));
        // Index 0 is the set used when hanri is false, index 1 the set used when it is true.
        for (int dir = 0; dir < 2; ++dir) {
            QVERIFY(t.partOfSpeech[dir].contains("[@cixing]"));
            QVERIFY(t.sense[dir].contains("[@jieshi]"));
            QVERIFY(t.example[dir].contains("[@liju]"));
            QVERIFY(t.translation[dir].contains("[@lijujieshi]"));
        }
    }
};

YOMIRA_TEST(SenseFormatterTest)
#include "tst_SenseFormatter.moc"
