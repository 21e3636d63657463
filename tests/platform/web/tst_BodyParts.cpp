/*
 * Cuts generated HTML bodies with BodyParts::cut and checks that nothing is lost, that the cuts
 * fall between sibling elements, and that sizes keep to the limits passed in. The result is a
 * shell holding the mark plus a list of ranges into the original string, so that string has to be
 * kept beside it. One test walks through the parts of long lists, with and without row boxes. The
 * other expects no result for bodies that offer too little to cut.
 */
#include "BodyParts.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The shell carries this as an HTML comment, and reassembled() replaces each occurrence, so a test
// body must not contain it.
const QString Mark = QStringLiteral("parts:1");

// One arg() call fills every %1 in the row with the same number, so link and label agree.
QString rows(int count, const QString &row = QStringLiteral("<p lang=ja><a href=\"|RIHAN-k%1\">[日中]k%1</a></p>"))
{
    QString html;
    for (int i = 0; i < count; ++i)
        html += row.arg(i);
    return html;
}

// The body put together again as the page does: the parts, in order, where the mark stands.
QString reassembled(const QString &html, const BodyParts &body)
{
    QString parts;
    for (const BodyParts::Part &part : body.parts)
        parts += html.mid(part.start, part.length);
    // Works on a copy, because replace() changes the string in place and the shell is const.
    return QString(body.shell).replace(QStringLiteral("<!--") + Mark + QStringLiteral("-->"), parts);
}

} // namespace

// Cutting a long body into parts for the page: where the cuts fall, and what is not cut.
class BodyPartsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cutsBetweenTheChildrenOfTheLongestList_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("child"); // how every child of the cut element begins
        QTest::addColumn<bool>("boxed");    // the parts' rows go in boxes
        const QString list = rows(3000);
        QTest::newRow("result page") << "<div id=\"list\"><p><B>检索结果</B></p><hr noshade size=1>" + list
                + "</div><div id=\"PageH\"></div>"
                                     << "<p lang=ja>" << true;
        QTest::newRow("rows straight in the body") << list + "<div id=\"PageH\"></div>" << "<p lang=ja>" << true;
        // HTML allows no div between tbody and tr, so table rows are expected without boxes.
        QTest::newRow("table rows") << "<table><tbody>" + rows(3000, "<tr><td>k%1</td></tr>") + "</tbody></table>"
                                    << "<tr>" << false;
        // Links and line breaks alternate as children, so a part may begin with either and only
        // "<" is common to both.
        QTest::newRow("inline rows") << "<div>" + rows(3000, "<a href=\"|k%1\">k%1</a><br>") + "</div>" << "<"
                                     << false;
        // What only looks like markup is left alone: comments, raw text, quoted ">".
        QTest::newRow("comments, script, quotes")
            << "<div><!-- <div> --><script>var s = '</div><p>';</script>"
                   + rows(3000, "<p title=\"a>b\"><a href=\"|x%1\">r%1</a></p>") + "</div>"
            << "<p title=" << true;
        // A new <p> closes the one before it, so these rows are siblings although no </p> is
        // written.
        QTest::newRow("paragraphs left open")
            << "<div>" + rows(3000, "<p>row %1 of a list of rows") + "</div><p>end</p>" << "<p>" << true;
        // Neither the </font> without a start nor the <b> without an end may shift the nesting, or
        // cuts would miss the row starts.
        QTest::newRow("a stray end tag and an unclosed b in a row")
            << "<div>" + rows(3000, "<p><a href=\"|k%1\">[日中]x[<b>]</a></p></font>") + "</div>" << "<p>" << true;
    }
    void cutsBetweenTheChildrenOfTheLongestList()
    {
        QFETCH(QString, html);
        QFETCH(QString, child);
        QFETCH(bool, boxed);
        const qsizetype first = 4000;
        const qsizetype part = 30000;
        const std::optional<BodyParts> body = BodyParts::cut(html, Mark, first, part);
        QVERIFY(body);
        QCOMPARE(reassembled(html, *body), html);
        QVERIFY(body->parts.size() > 2);
        QVERIFY(body->parts.first().start >= first);
        // The 400 characters leave room for the rest of the row at the limit, the mark and the
        // markup after the list.
        QVERIFY(body->shell.size() < first + 400);
        const QRegularExpression box(QStringLiteral("<div data-yomira-part style=\"--yomira-rows:(\\d+)\">"));
        for (qsizetype i = 0; i < body->parts.size(); ++i) {
            const BodyParts::Part &p = body->parts[i];
            QVERIFY2(html.mid(p.start).startsWith(child), qPrintable(html.mid(p.start, 40)));
            // The last part takes what remains and may be shorter.
            if (i + 1 < body->parts.size())
                QVERIFY(p.length >= part);
            // As the page takes it: in boxes of at most 200 rows, or as it is.
            QString text = body->partText(html, int(i));
            QCOMPARE(text.startsWith(QStringLiteral("<div data-yomira-part")), boxed);
            int rowsInBoxes = 0;
            for (auto it = box.globalMatch(text); it.hasNext();) {
                const int n = it.next().captured(1).toInt();
                QVERIFY(n > 0 && n <= BodyParts::RowsPerBox);
                rowsInBoxes += n;
            }
            if (boxed) // every child counted, the page's end mark among the rows too
                QCOMPARE(rowsInBoxes, int(text.count(child) + text.count(QStringLiteral("<div id=\"PageH\">"))));
            // The end tags of the boxes look like those of the body itself, such as the one after
            // PageH, so </div> is removed from both sides before comparing.
            text.remove(box).remove(QStringLiteral("</div>"));
            QCOMPARE(text, html.mid(p.start, p.length).remove(QStringLiteral("</div>")));
        }
    }

    void bodiesNotWorthCutting_data()
    {
        QTest::addColumn<QString>("html");
        // The 100 rows come to 4680 characters: more than the 4000 for the start, but the rest is
        // far below a part of 30000.
        QTest::newRow("short") << rows(100);
        QTest::newRow("one long text") << "<p>" + QString(200000, QLatin1Char('x')) + "</p>";
        // About 400000 characters, so length alone does not earn a cut; there are only 20 children
        // to cut between.
        QTest::newRow("few children, each long") << rows(20, "<div>" + QString(20000, QLatin1Char('y')) + "%1</div>");
        QTest::newRow("everything inside one comment") << "<!--" + rows(3000) + "-->";
    }
    void bodiesNotWorthCutting()
    {
        QFETCH(QString, html);
        QVERIFY(!BodyParts::cut(html, Mark, 4000, 30000));
    }
};

YOMIRA_TEST(BodyPartsTest)
#include "tst_BodyParts.moc"
