/*
 * Puts the same stored text and query through TextCriterion, which reads UTF-8 bytes, and through
 * LikePattern and TextComparison, which read QString, and expects equal answers. For the pattern
 * table, only the contained match has a fixed expected value; the anchored match and the equality
 * take theirs from the references while the test runs. A second, smaller table fixes the answers
 * for equality itself.
 */
#include "LikePattern.h"
#include "TestRegistry.h"
#include "TextComparison.h"
#include "search/TextCriterion.h"

#include <QTest>

// The criteria answer on stored bytes without decoding where they can; each answer must be
// the one of the database's own comparison and pattern match.
class SearchCriteriaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameAnswerAsThePatternMatcher_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("contains");

        QTest::newRow("kana") << "たべる" << "たべ" << true;
        QTest::newRow("kana absent") << "たべる" << "べた" << false;
        QTest::newRow("ascii case") << "(n) WATER" << "water" << true;
        QTest::newRow("first letter upper") << "Water" << "water" << true;
        QTest::newRow("needle at the very end") << "sea water" << "ter" << true;
        QTest::newRow("needle longer than text") << "wa" << "water" << false;
        QTest::newRow("kelvin sign folds onto k") << "\u212Aey" << "key" << true;
        QTest::newRow("long s folds onto s") << "\u017Fea" << "SEA" << true;
        QTest::newRow("full-width letters") << "ＡＢＣ" << "ａｂｃ" << true;
        QTest::newRow("greek") << "ΣΟΦΙΑ" << "σοφ" << true;
        QTest::newRow("words in order") << "to eat rice" << "to*eat" << true;
        QTest::newRow("words out of order") << "eat to" << "to*eat" << false;
        QTest::newRow("word with kelvin sign later") << "ta\u212Ae it" << "take*it" << true;
        QTest::newRow("digit pattern") << "C3 note" << "c#" << true;
        QTest::newRow("bracket list") << "かな" << "[かき]な" << true;
        QTest::newRow("question mark") << "たべる" << "た?る" << true;
        // The list is never closed, so the pattern matches nothing, even though stored text and
        // query are identical.
        QTest::newRow("malformed") << "[あ" << "[あ" << false;
        QTest::newRow("closing bracket is literal") << "a]b" << "]b" << true;
        QTest::newRow("stars only") << "anything" << "**" << true;
        QTest::newRow("empty text") << "" << "a" << false;
        // Wrapped in stars this is "*た*る*"; as an anchored pattern the text must also begin with た
        // and end with る.
        QTest::newRow("head and tail") << "たべる" << "た*る" << true;
        QTest::newRow("tail missing") << "たべ" << "た*る" << false;
        QTest::newRow("tail after a bracket list") << "たべる" << "た[べぶ]る" << true;
        QTest::newRow("tail inside a bracket list") << "たa" << "た[ab]" << true;
        QTest::newRow("tail with letter case") << "Take IT" << "t*it" << true;
        QTest::newRow("tail with the kelvin sign") << "maK" << "m*k" << true;
    }
    void sameAnswerAsThePatternMatcher()
    {
        QFETCH(QString, stored);
        QFETCH(QString, query);
        QFETCH(bool, contains);
        const QByteArray utf8 = stored.toUtf8();
        const QString contained = QStringLiteral("*") + query + QStringLiteral("*");
        const LikePattern reference(contained);
        // The reference is held against the table first: a failure here concerns the expected
        // value or LikePattern, and the criterion is not reached.
        QCOMPARE(reference.matches(QStringView(stored)), contains);
        QCOMPARE(TextCriterion::contains(query).matches(utf8), contains);
        // Anchored: the query as the whole pattern.
        QCOMPARE(TextCriterion::like(query).matches(utf8), LikePattern(query).matches(QStringView(stored)));
        // Here the query is plain text, so "**" is compared as two stars and not as a pattern.
        QCOMPARE(TextCriterion::equals(query).matches(utf8), TextComparison::equal(stored, query));
    }

    void equality_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << "みず" << "みず" << true;
        QTest::newRow("prefix only") << "みずうみ" << "みず" << false;
        QTest::newRow("ascii case") << "ABC" << "abc" << true;
        QTest::newRow("kelvin sign") << "\u212A" << "k" << true;
        QTest::newRow("empty") << "" << "" << true;
        QTest::newRow("empty against text") << "" << "a" << false;
    }
    void equality()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(bool, equal);
        QCOMPARE(TextCriterion::equals(text).matches(stored.toUtf8()), equal);
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included after it, or its meta-object
// stays undefined when linking.
YOMIRA_TEST(SearchCriteriaTest)
#include "tst_SearchCriteria.moc"
