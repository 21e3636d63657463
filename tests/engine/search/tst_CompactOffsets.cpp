/*
 * Checks that CompactOffsets returns each 64-bit offset exactly as it was appended, above all
 * around multiples of 4 GiB, where the lower 32 bits start again from zero. Within each row the
 * offsets never decrease.
 */
#include "search/CompactOffsets.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

constexpr quint64 FourGiB = quint64(1) << 32;

} // namespace

class CompactOffsetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Offsets read back as appended, on both sides of every 4 GiB border.
    void readsBackWhatWasAppended_data()
    {
        QTest::addColumn<QList<quint64>>("offsets");
        QTest::newRow("below 4 GiB") << QList<quint64>{0, 0, 7, FourGiB - 1};
        QTest::newRow("at the border") << QList<quint64>{0, FourGiB - 1, FourGiB, FourGiB, FourGiB + 1};
        QTest::newRow("first offset past the border") << QList<quint64>{FourGiB + 3, FourGiB + 9};
        QTest::newRow("several borders between two offsets")
            << QList<quint64>{5, 3 * FourGiB + 5, 3 * FourGiB + 6, 4 * FourGiB};
        // All three share the lower 32 bits, 100, so only the upper part can tell them apart.
        QTest::newRow("equal low halves in different spans")
            << QList<quint64>{100, FourGiB + 100, 2 * FourGiB + 100};
    }
    void readsBackWhatWasAppended()
    {
        QFETCH(QList<quint64>, offsets);
        CompactOffsets list;
        for (quint64 offset : offsets)
            list.append(offset);
        // Reading starts after the last append, so later offsets must not disturb earlier ones.
        QCOMPARE(list.size(), size_t(offsets.size()));
        for (qsizetype i = 0; i < offsets.size(); ++i)
            QCOMPARE(list.at(size_t(i)), offsets.at(i));
    }
};

YOMIRA_TEST(CompactOffsetsTest)
#include "tst_CompactOffsets.moc"
