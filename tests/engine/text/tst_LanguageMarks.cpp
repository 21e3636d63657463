/*
 * Checks the two treatments of the bracketed J and C marks: ConvertLanguageMarks turns them into
 * HTML font tags, RemoveLanguageMarks drops them and keeps the enclosed text. Each data table
 * feeds the test of the same name, which compares both the returned string and the argument,
 * because the functions change the text in place.
 */
#include "text/LanguageMarks.h"
#include "TestRegistry.h"

#include <QTest>

class LanguageMarksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void marks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        const QString ja = "<font face=\"MS Gothic\"lang=\"JA\">";
        const QString zh = "<font face=\"宋体\">";
        QTest::newRow("both cases") << "[j]日本[/J][C]中文[/c]" << ja + "日本</font>" + zh + "中文</font>";
        // Only the inner [j] is a mark; the outer brackets stay as text. Its font tag stays open,
        // since each mark is converted alone and not as a pair.
        QTest::newRow("marks inside brackets") << "[[j]]" << "[" + ja + "]";
        QTest::newRow("numbered markers stay") << "[1.1][J]a[/J][1.2]" << "[1.1]" + ja + "a</font>[1.2]";
        QTest::newRow("not marks") << "[x][/] [J [/C" << "[x][/] [J [/C";
        QTest::newRow("no bracket") << "plain" << "plain";
    }
    void marks()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(ConvertLanguageMarks(text), html);
        QCOMPARE(text, html);
    }

    // Taken out of plain text instead: the enclosed text stays, any letter case.
    void removed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("both languages") << "[J]日本[/J]是[C]日本[/C]" << "日本是日本";
        QTest::newRow("lower case") << "[j]猫[/j][c]猫[/c]" << "猫猫";
        QTest::newRow("mixed case pair") << "[J]犬[/j]" << "犬";
        QTest::newRow("numbered markers stay") << "[1.1]我。[1.2][J]わたし[/J]" << "[1.1]我。[1.2]わたし";
        // Another letter, or a mark without its closing bracket, is left as it stands.
        QTest::newRow("not marks") << "[K]x[/K] [J [/C" << "[K]x[/K] [J [/C";
    }
    void removed()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(RemoveLanguageMarks(text), plain);
        QCOMPARE(text, plain);
    }
};

YOMIRA_TEST(LanguageMarksTest)
#include "tst_LanguageMarks.moc"
