/*
 * Pins how a setting's text becomes a number: SettingNumber reads the longest numeric start of the
 * text as a double, and WholeNumber rounds that to an int. Text with no number at its start counts
 * as 0 and is no error. The rows run both in turn, so each gives the double and the int expected
 * from one text.
 */
#include "text/SettingNumber.h"
#include "TestRegistry.h"

#include <QTest>
#include <climits>
#include <cmath>

class SettingNumberTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("whole");
        QTest::newRow("empty") << "" << 0.0 << 0;
        QTest::newRow("letters") << "abc" << 0.0 << 0;
        QTest::newRow("plain") << "250" << 250.0 << 250;
        QTest::newRow("size form") << " 250" << 250.0 << 250;
        // Blanks, tabs and line feeds are skipped even between digits, so this reads as 250; a
        // carriage return, in the next row, stops the reading at 25.
        QTest::newRow("blanks inside") << "2 5\t0\n" << 250.0 << 250;
        QTest::newRow("carriage return ends it") << "25\r0" << 25.0 << 25;
        // A half goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4, so adding a half and
        // cutting off would fail here.
        QTest::newRow("half down to even") << "2.5" << 2.5 << 2;
        QTest::newRow("half up to even") << "3.5" << 3.5 << 4;
        QTest::newRow("ten and a half") << "10.5" << 10.5 << 10;
        QTest::newRow("half") << "0.5" << 0.5 << 0;
        QTest::newRow("over a half") << "2.51" << 2.51 << 3;
        QTest::newRow("negative half") << "-2.5" << -2.5 << -2;
        QTest::newRow("negative") << "-3.7" << -3.7 << -4;
        QTest::newRow("plus sign") << "+7" << 7.0 << 7;
        QTest::newRow("digits then letters") << "12abc" << 12.0 << 12;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2 << 1;
        QTest::newRow("point first") << ".5" << 0.5 << 0;
        QTest::newRow("point last") << "5." << 5.0 << 5;
        QTest::newRow("point alone") << "." << 0.0 << 0;
        QTest::newRow("sign alone") << "-" << 0.0 << 0;
        QTest::newRow("exponent") << "1e3" << 1000.0 << 1000;
        QTest::newRow("negative exponent") << "25E-1" << 2.5 << 2;
        // An exponent counts only with digits after it; otherwise the number ends before the e.
        QTest::newRow("exponent without digits") << "7e" << 7.0 << 7;
        QTest::newRow("exponent sign without digits") << "7e+x" << 7.0 << 7;
        QTest::newRow("comma is no point") << "2,5" << 2.0 << 2;
        QTest::newRow("full-width digits") << "２５" << 0.0 << 0;
        QTest::newRow("default last word") << "1000000000" << 1e9 << 1000000000;
        // Values outside the int range are held at its ends and do not wrap.
        QTest::newRow("beyond int") << "1e12" << 1e12 << INT_MAX;
        QTest::newRow("below int") << "-1e12" << -1e12 << INT_MIN;
        QTest::newRow("tiny") << "1e-400" << 0.0 << 0;
    }

    void number()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(int, whole);
        QCOMPARE(SettingNumber(text), number);
        QCOMPARE(WholeNumber(SettingNumber(text)), whole);
    }

    void beyondEveryNumber()
    {
        QVERIFY(std::isinf(SettingNumber(QStringLiteral("1e999"))));
        QVERIFY(SettingNumber(QStringLiteral("-1e999")) < 0);
        QCOMPARE(WholeNumber(SettingNumber(QStringLiteral("1e999"))), INT_MAX);
        // NaN compares false with both limits, so it needs an answer of its own: 0.
        QCOMPARE(WholeNumber(std::nan("")), 0);
    }
};

YOMIRA_TEST(SettingNumberTest)
#include "tst_SettingNumber.moc"
