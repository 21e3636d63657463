/*
 * Checks wildcard matching of whole texts against a table of cases. A row gives a pattern, a text
 * and the expected answer, and the test asks LikePattern twice, through its QStringView and its
 * QByteArrayView overload, which have to agree. The malformed patterns in the table match nothing,
 * and a separate test checks that such a pattern reports itself invalid.
 */
#include "LikePattern.h"
#include "TestRegistry.h"

#include <QTest>

class LikePatternTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");

        QTest::newRow("star any run") << "ab*" << "abcdef" << true;
        QTest::newRow("star empty run") << "ab*" << "ab" << true;
        QTest::newRow("star inside") << "*ね*" << "きねん" << true;
        QTest::newRow("star first") << "*ねん" << "きねん" << true;
        QTest::newRow("star first miss") << "*ねん" << "ねんき" << false;
        QTest::newRow("star alone") << "*" << "" << true;
        QTest::newRow("contains case") << "*GLOSS*" << "a gloss here" << true;
        QTest::newRow("star needs rest") << "a*z" << "abcy" << false;
        // After the first ab, the second star tries abc at index 4 (aba) and 6 (ab and a space)
        // before it fits at 9, so a failed try has to resume from the star.
        QTest::newRow("star backtracks") << "*ab*abc" << "xabyabab abc" << true;
        QTest::newRow("question one char") << "か?" << "かな" << true;
        QTest::newRow("question not zero") << "か?" << "か" << false;
        // This character lies outside the BMP: two QChars in the string, four bytes in UTF-8, yet
        // one ? takes it whole.
        QTest::newRow("question one code point") << "?" << QString::fromUtf8("𠀋") << true;
        QTest::newRow("hash digit") << "a#" << "a7" << true;
        QTest::newRow("hash not letter") << "a#" << "ax" << false;
        QTest::newRow("list") << "[abc]x" << "bx" << true;
        QTest::newRow("list miss") << "[abc]x" << "dx" << false;
        QTest::newRow("negated list") << "[!abc]x" << "dx" << true;
        QTest::newRow("negated list miss") << "[!abc]x" << "ax" << false;
        QTest::newRow("range") << "[a-f]1" << "c1" << true;
        QTest::newRow("range miss") << "[a-f]1" << "g1" << false;
        QTest::newRow("kana range") << "[あ-お]" << "う" << true;
        QTest::newRow("negated range") << "[!0-9]" << "5" << false;
        QTest::newRow("dash first literal") << "[-a]" << "-" << true;
        QTest::newRow("dash last literal") << "[a-]" << "-" << true;
        QTest::newRow("wildcards literal in list") << "a[*?#]" << "a*" << true;
        QTest::newRow("wildcard in list not wild") << "a[*]" << "ab" << false;
        // An empty list takes up no character, so what remains is a followed by b.
        QTest::newRow("empty list matches nothing") << "a[]b" << "ab" << true;
        QTest::newRow("close bracket literal") << "a]" << "a]" << true;
        QTest::newRow("case ignored") << "ABC*" << "abcd" << true;
        QTest::newRow("case ignored in range") << "[A-C]" << "b" << true;
        // Ä is two bytes in UTF-8, so the byte overload cannot fold case byte by byte.
        QTest::newRow("case folding beyond ascii") << "ÄRGER" << "ärger" << true;
        QTest::newRow("whole text") << "abc" << "abcd" << false;
        QTest::newRow("empty pattern empty text") << "" << "" << true;
        QTest::newRow("empty pattern text") << "" << "a" << false;
        // Pattern and text are the same characters, which shows that an unclosed bracket is not
        // taken literally instead.
        QTest::newRow("malformed unclosed") << "ab[c" << "ab[c" << false;
        // m lies between a and z, so swapping the ends of the range would give true.
        QTest::newRow("malformed descending range") << "[z-a]" << "m" << false;
    }

    void matches()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        const LikePattern like(pattern);
        QCOMPARE(like.matches(QStringView(text)), expected);
        // Stored texts are matched from their UTF-8 bytes: the same answer.
        QCOMPARE(like.matches(QByteArrayView(text.toUtf8())), expected);
    }

    void malformedPatternSaysWhy()
    {
        const LikePattern unclosed(u"ab[c");
        QVERIFY(!unclosed.isValid());
        QVERIFY(!unclosed.errorString().isEmpty());
        QVERIFY(LikePattern(u"[a-c]*").isValid());
        QVERIFY(!LikePattern(u"[c-a]").isValid());
    }
};

YOMIRA_TEST(LikePatternTest)
#include "tst_LikePattern.moc"
