/*
 * Pins the exact HTML that AppendHtmlLine makes from a text, a link target, a language flag and a
 * style number. Styles 0 to 9 are compared as whole strings in both languages, so a changed space
 * or tag order fails. A text of a single hyphen gives a rule whatever the style, and other text
 * with a style outside the range gives an empty string.
 */
#include "text/ListLine.h"
#include "TestRegistry.h"

#include <QTest>

class ListLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QString>("expected");
        const QString p = QStringLiteral("<p style=\"margin-top: 0; margin-bottom: 0\">");
        const QString fj = QStringLiteral("<font face=\"MS Gothic\">");
        // The function puts the bar before the target itself: styles() passes JSA and expects
        // |JSA.
        const QString a = QStringLiteral("<a href=\"|JSA\">");
        const QString sj = QStringLiteral("<span lang=\"JA\">");
        const QString sc = QStringLiteral("<span lang=\"ZH-CN\">");
        const QString t = QStringLiteral("abc");
        // Names each row after its style and language, so a failure is reported as, for example,
        // "4 ja".
        auto row = [](int style, bool japanese, const QString &expected) {
            QTest::addRow("%d %s", style, japanese ? "ja" : "zh") << style << japanese << expected;
        };
        // Styles 0 to 3 carry the link and differ in the paragraph tags: 0 opens and closes, 1
        // only opens, 2 only closes, 3 does neither. A line of style 1 followed by one of style 2
        // thus makes one paragraph.
        row(0, true, p + fj + a + sj + t + QStringLiteral("</span></a></font></p>"));
        row(0, false, p + a + sc + t + QStringLiteral("</span></a></font></p>"));
        row(1, true, p + fj + a + sj + t + QStringLiteral("</span></a></font>"));
        row(1, false, p + a + sc + t + QStringLiteral("</span></a></font>"));
        row(2, true, fj + a + sj + t + QStringLiteral("</span></a></font></p>"));
        row(2, false, a + sc + t + QStringLiteral("</span></a></font></p>"));
        row(3, true, fj + a + sj + t + QStringLiteral("</span></a></font>"));
        row(3, false, a + sc + t + QStringLiteral("</span></a></font>"));
        // From here on there is no link, and the target is ignored. Style 4 puts the bold tag
        // outside the paragraph, while style 9 puts it inside and leaves the paragraph open.
        row(4, true, QStringLiteral("<B>") + p + fj + sj + t + QStringLiteral("</span></font></p></B>"));
        row(4, false, QStringLiteral("<B>") + p + sc + t + QStringLiteral("</span></font></p></B>"));
        row(5, true, p + fj + sj + t + QStringLiteral("</span></font></p>"));
        row(5, false, p + sc + t + QStringLiteral("</span></font></p>"));
        row(6, true, fj + sj + t + QStringLiteral("</span></font>"));
        row(6, false, sc + t + QStringLiteral("</span></font>"));
        row(7, true, p + fj + sj + t + QStringLiteral("</span></font>"));
        row(7, false, p + sc + t + QStringLiteral("</span></font>"));
        row(8, true, fj + sj + t + QStringLiteral("</span></font></p>"));
        row(8, false, sc + t + QStringLiteral("</span></font></p>"));
        row(9, true, p + QStringLiteral("<B>") + fj + sj + t + QStringLiteral("</span></font></B>"));
        row(9, false, p + QStringLiteral("<B>") + sc + t + QStringLiteral("</span></font></B>"));
    }
    void styles()
    {
        QFETCH(int, style);
        QFETCH(bool, japanese);
        QFETCH(QString, expected);
        QCOMPARE(AppendHtmlLine(QStringLiteral("abc"), QStringLiteral("JSA"), japanese, style), expected);
    }

    void ruleWinsOverEverything()
    {
        // The range goes one past the known styles at both ends, so the hyphen has to be
        // recognised before the style is looked at.
        for (int style = -1; style <= 10; ++style)
            for (bool japanese : {true, false})
                QCOMPARE(AppendHtmlLine(QStringLiteral("-"), QStringLiteral("JSA"), japanese, style),
                         QStringLiteral("<hr noshade size=1 color=#C0C0C0>"));
    }

    void unknownStyleGivesNothing()
    {
        QCOMPARE(AppendHtmlLine(QStringLiteral("abc"), QString(), true, 10), QString());
        QCOMPARE(AppendHtmlLine(QStringLiteral("abc"), QString(), false, -1), QString());
    }

    void textAndLinkInsertedUnchanged()
    {
        const QString line = AppendHtmlLine(QStringLiteral("<b>x\"y</b>"), QStringLiteral("RIHAN-a\"b"), true, 0);
        QVERIFY(line.contains(QLatin1String("<a href=\"|RIHAN-a\"b\">")));
        QVERIFY(line.contains(QLatin1String("<span lang=\"JA\"><b>x\"y</b></span>")));
        // An empty text still gets all the tags of its style, with nothing inside the span.
        QCOMPARE(AppendHtmlLine(QString(), QStringLiteral("JSA"), false, 5),
                 QStringLiteral("<p style=\"margin-top: 0; margin-bottom: 0\"><span lang=\"ZH-CN\"></span></font></p>"));
    }
};

YOMIRA_TEST(ListLineTest)
#include "tst_ListLine.moc"
