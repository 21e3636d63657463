#include "fixtures/SearchFixture.h"
#include "search/QuickMatchIndex.h"
#include "TestRegistry.h"

#include <QTest>
#include <unordered_map>

using SearchFixture::typed;

namespace {

// Two different texts with the same hash in the table, found by trying numbered words.
std::pair<QString, QString> collidingTexts()
{
    std::unordered_map<quint32, int> seen;
    for (int i = 0;; ++i) {
        const QByteArray text = "w" + QByteArray::number(i);
        const auto [it, added] = seen.emplace(QuickMatchIndex::hashOf(text), i);
        if (!added)
            return {QStringLiteral("w%1").arg(it->second), QString::fromLatin1(text)};
    }
}

} // namespace

class QuickMatchIndexTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Texts that share a hash never give each other's records, whichever comes first.
    void sharedHashGivesOnlyEqualTexts()
    {
        const auto [one, other] = collidingTexts();
        QVERIFY(one != other);
        // Record order by jiamingB: `other` as a written form, `one` as a reading, `other`
        // as a reading, `one` as a written form.
        EntryRecord a = typed(QStringLiteral("かな"), other);
        EntryRecord b = typed(one, QString());
        EntryRecord c = typed(other, QStringLiteral("漢字"));
        EntryRecord d = typed(QStringLiteral("よみ"), one);
        a.jiamingB = "0";
        b.jiamingB = "1";
        c.jiamingB = "2";
        d.jiamingB = "3";
        SearchFixture::Dictionary f;
        QVERIFY(f.open({d, c, b, a}));
        QuickMatchIndex index;
        QCOMPARE(index.find(f.dictRs, one), 1);
        QCOMPARE(index.find(f.dictRs, other), 0);
        QCOMPARE(index.findAll(f.dictRs, one), (std::vector<int>{1, 3}));
        QCOMPARE(index.findAll(f.dictRs, other), (std::vector<int>{0, 2}));
        QCOMPARE(index.find(f.dictRs, QStringLiteral("w-1")), -1);
    }
};

YOMIRA_TEST(QuickMatchIndexTest)
#include "tst_QuickMatchIndex.moc"
