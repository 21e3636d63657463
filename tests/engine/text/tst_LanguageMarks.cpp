#include "text/LanguageMarks.h"
#include "TestRegistry.h"

#include <QTest>

// Language marks taken out of plain text: the enclosed text stays, any letter case.
class LanguageMarksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void removed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("both languages") << "[J]日本[/J]是[C]日本[/C]" << "日本是日本";
        QTest::newRow("lower case") << "[j]猫[/j][c]猫[/c]" << "猫猫";
        QTest::newRow("mixed case pair") << "[J]犬[/j]" << "犬";
        QTest::newRow("numbering stays") << "[1.1]我。[1.2][J]わたし[/J]" << "[1.1]我。[1.2]わたし";
        QTest::newRow("other brackets stay") << "[K]x[/K]" << "[K]x[/K]";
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
