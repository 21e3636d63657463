/*
 * Checks how SplitExamples pairs examples with translations by their three-part markers such as
 * [1.2.1]. The rows fix the order of the walk, where a gap in the numbers ends it, and what is
 * dropped. An index must mean the same example in both lists, so whatever is left out of one is
 * left out of the other.
 */
#include "ExampleSplitter.h"
#include "TestRegistry.h"

#include <QTest>

// Cutting an entry's examples and their translations into two parallel lists.
class ExampleSplitterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<QString>("liju");
        QTest::addColumn<QString>("lijujieshi");
        QTest::addColumn<QStringList>("examples");
        QTest::addColumn<QStringList>("translations");
        QTest::newRow("both empty: one empty example") << "" << "" << QStringList{""} << QStringList{""};
        QTest::newRow("no markers: one example") << "猫がいる。" << "有猫。" << QStringList{"猫がいる。"}
                                                 << QStringList{"有猫。"};
        // The numbers decide the order, not the place in the text: 1.1.1 comes before 1.1.2
        // although it is written after it.
        QTest::newRow("in marker order")
            << "[1.1.2]二つ目。[1.1.1]一つ目。[2.1.1]動詞の例。" << "[1.1.1]第一。[1.1.2]第二。[2.1.1]动词例句。"
            << QStringList{"一つ目。", "二つ目。", "動詞の例。"} << QStringList{"第一。", "第二。", "动词例句。"};
        // A translation without markers belongs to the first example as a whole; the second
        // example has no partner and is dropped.
        QTest::newRow("markers only in the examples")
            << "[1.1.1]一。[1.1.2]二。" << "只有一个翻译" << QStringList{"一。"} << QStringList{"只有一个翻译"};
        // The translation 空。 goes with its empty example, but the number still counts, so the walk
        // reaches 1.1.2.
        QTest::newRow("an empty example is left out")
            << "[1.1.1][1.1.2]文。" << "[1.1.1]空。[1.1.2]句。" << QStringList{"文。"} << QStringList{"句。"};
        QTest::newRow("an empty translation stays") << "[1.1.1]文。" << "[1.1.1]" << QStringList{"文。"}
                                                    << QStringList{""};
        QTest::newRow("a further bracket ends an example")
            << "[1.1.1]ねこ[K]です" << "[1.1.1]猫" << QStringList{"ねこ"} << QStringList{"猫"};
        // 1.10.1 has to follow 1.9.1 and not be mixed up with 1.1.1. Splitting at an empty
        // separator gives single characters, with empty ends that SkipEmptyParts removes.
        QTest::newRow("sense ten") << "[1.1.1]a[1.2.1]b[1.3.1]c[1.4.1]d[1.5.1]e[1.6.1]f[1.7.1]g[1.8.1]h[1.9.1]i[1.10.1]j"
                                   << "[1.1.1]A[1.2.1]B[1.3.1]C[1.4.1]D[1.5.1]E[1.6.1]F[1.7.1]G[1.8.1]H[1.9.1]I[1.10.1]J"
                                   << QString("abcdefghij").split("", Qt::SkipEmptyParts)
                                   << QString("ABCDEFGHIJ").split("", Qt::SkipEmptyParts);
        QTest::newRow("a missing example number ends the sense")
            << "[1.1.1]一。[1.1.3]三。" << "[1.1.1]1[1.1.3]3" << QStringList{"一。"} << QStringList{"1"};
        QTest::newRow("a missing sense number ends the part")
            << "[1.1.1]一。[1.3.1]三。" << "[1.1.1]1[1.3.1]3" << QStringList{"一。"} << QStringList{"1"};
        // A gap ends the walk only after something was found: here 1.1.1 is missing and 1.2.1 is
        // still taken.
        QTest::newRow("starting at a later sense")
            << "[1.2.1]二。" << "[1.2.1]2" << QStringList{"二。"} << QStringList{"2"};
    }
    void split()
    {
        QFETCH(QString, liju);
        QFETCH(QString, lijujieshi);
        QFETCH(QStringList, examples);
        QFETCH(QStringList, translations);
        const ExampleList list = SplitExamples(liju, lijujieshi);
        QCOMPARE(list.examples, examples);
        QCOMPARE(list.translations, translations);
        QCOMPARE(list.count(), int(examples.size()));
    }
};

YOMIRA_TEST(ExampleSplitterTest)
#include "tst_ExampleSplitter.moc"
