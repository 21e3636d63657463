/*
 * Holds the text comparison to one answer in each form it comes in: UTF-16 texts, UTF-8 views, a
 * mix of both in the equality check, and the order of the folded byte keys. Each row of
 * compare_data gives two texts and the sign expected, and compare derives equality from it, as
 * sign 0. A last test checks which bytes count as folded already.
 */
#include "TestRegistry.h"
#include "TextComparison.h"

#include <QTest>

class TextComparisonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("equal ignoring case") << "Zhong" << "zHONG" << 0;
        QTest::newRow("greek final sigma") << "ς" << "Σ" << 0;
        QTest::newRow("fullwidth letters fold") << "Ａ" << "ａ" << 0;
        // Hiragana か (U+304B) and katakana カ (U+30AB) stay two letters, so their code points
        // decide: 304B is below 30AB, hence -1.
        QTest::newRow("kana has no case") << "か" << "カ" << -1;
        QTest::newRow("prefix first") << "ab" << "abc" << -1;
        // U+2000B is the surrogate pair D840 DC0B in UTF-16, so comparing unit by unit would put
        // it before FFFD. By code point, and by the UTF-8 bytes F0 against EF, it comes after.
        QTest::newRow("code point order beyond the BMP") << QString::fromUtf8("𠀋") << "\uFFFD" << 1;
        // Folding to upper case would turn the order round, as 'B' (0x42) is below '_' (0x5F)
        // while 'b' (0x62) is above it.
        QTest::newRow("folded letter before symbol") << "B" << "_" << 1; // 'b' > '_'
        QTest::newRow("empty texts") << "" << "" << 0;
    }

    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        // Comparisons may return any negative or positive number, so only the sign is held against
        // the row.
        const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        QCOMPARE(sign(TextComparison::compare(a, b)), expected);
        // The views point into the temporaries of toUtf8, which live until the whole expression
        // ends; a view kept in a variable would dangle.
        QCOMPARE(sign(TextComparison::compare(QByteArrayView(a.toUtf8()), QByteArrayView(b.toUtf8()))),
                 expected);
        QCOMPARE(TextComparison::equal(a, b), expected == 0);
        QCOMPARE(TextComparison::equal(QByteArrayView(a.toUtf8()), b), expected == 0);
        // The folded bytes sort the same way as the comparison.
        const QByteArray ka = TextComparison::foldedUtf8(a.toUtf8());
        const QByteArray kb = TextComparison::foldedUtf8(b.toUtf8());
        QCOMPARE(sign(ka.compare(kb)), expected);
    }

    void foldedKeyIsTheTextWhenNothingFolds()
    {
        QVERIFY(TextComparison::isFoldedUtf8(QByteArrayView("zhongguo")));
        QVERIFY(TextComparison::isFoldedUtf8(QStringLiteral("がっこう").toUtf8()));
        QVERIFY(!TextComparison::isFoldedUtf8(QByteArrayView("Zhongguo")));
        QVERIFY(!TextComparison::isFoldedUtf8(QStringLiteral("Ärger").toUtf8()));
    }
};

YOMIRA_TEST(TextComparisonTest)
#include "tst_TextComparison.moc"
