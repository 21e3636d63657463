/*
 * Builds a small dictionary, takes the SearchTextMirror of its records and compares two ways of
 * asking a MirrorScan: row by row through rowMatches, and by jumping from hit to hit through next.
 * Both must give the same row numbers for each mode and query. The records are made so that
 * letters at the end of one field or row and the start of the following one spell a query. A
 * second test repeats the border checks with very long written forms.
 */
#include "search/MirrorScan.h"
#include "fixtures/SearchFixture.h"
#include "search/SearchTextMirror.h"
#include "TestRegistry.h"

#include <QTest>

using SearchFixture::typed;

// Looking for words through the whole copy of the texts must find exactly the rows that a
// row-by-row test finds, also where a place found runs over the border of a field or a row.
class SearchScanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeCopyFindsWhatRowsFind_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("rows");
        // Rows in order: 0 ab|cd|ef...x, 1 y|Water|to see|eat, 2 たべ|たべる|食, 3 |るた|た
        QTest::newRow("standard across written form and reading") << 0 << "bc" << QList<int>{};
        QTest::newRow("standard inside the reading") << 0 << "cd" << QList<int>{0};
        // The word stands only in the example field of row 1, which the standard mode leaves out.
        QTest::newRow("standard does not look in examples") << 0 << "eat" << QList<int>{};
        QTest::newRow("standard, letter case") << 0 << "WATER" << QList<int>{1};
        QTest::newRow("standard, kana in two rows") << 0 << "たべ" << QList<int>{2};
        // Written form ab and reading cd make abcd, so bc is found across their border; the
        // standard mode above must reject the same place.
        QTest::newRow("full text across fields") << 2 << "bc" << QList<int>{0};
        // Row 0 ends in x and row 1 begins with y: a hit made of both belongs to neither row.
        QTest::newRow("full text never across rows") << 2 << "xy" << QList<int>{};
        QTest::newRow("multi-word in order") << 4 << "to*eat" << QList<int>{1};
        QTest::newRow("multi-word out of order") << 4 << "eat*to" << QList<int>{};
        // Finding the longer word see is not enough; y must also stand before it in the same row.
        QTest::newRow("multi-word, longest word first found") << 4 << "y*see" << QList<int>{1};
        QTest::newRow("stars only") << 4 << "*" << QList<int>{0, 1, 2, 3};
        QTest::newRow("quick on the reading") << 1 << "たべる" << QList<int>{2};
        QTest::newRow("quick on the written form") << 1 << "たべ" << QList<int>{2};
        // べる is only the end of たべる, and the quick mode needs the whole field to be equal.
        QTest::newRow("quick, head in the middle only") << 1 << "べる" << QList<int>{};
        QTest::newRow("wildcard on either field") << 3 << "た*" << QList<int>{2};
        // Row 2 has る at the end of its reading, so it fails; るた in row 3 begins with it.
        QTest::newRow("wildcard with head inside a field") << 3 << "る*" << QList<int>{3};
        QTest::newRow("wildcard without head") << 3 << "?た" << QList<int>{3};
    }
    void wholeCopyFindsWhatRowsFind()
    {
        QFETCH(int, mode);
        QFETCH(QString, query);
        QFETCH(QList<int>, rows);
        QList<EntryRecord> records = {typed("cd", "ab", "ef"), typed("Water", "y", "to see"),
                                      typed("たべる", "たべ", "食"), typed("るた", "", "た")};
        records[0].ziliao = QStringLiteral("x");
        records[1].liju = QStringLiteral("eat");
        // Numbered sort keys keep the rows in the order of the list, on which the expected row
        // numbers rest.
        for (int i = 0; i < records.size(); ++i)
            records[i].jiamingB = QString::number(i);
        SearchFixture::Dictionary d;
        QVERIFY(d.open(records));
        const SearchTextMirror &texts = SearchTextMirror::of(d.dictRs);
        const MirrorScan scan(mode, query);
        QList<int> byRow;
        for (int row = 0; row < texts.rowCount(); ++row)
            if (scan.rowMatches(texts, row))
                byRow.append(row);
        QCOMPARE(byRow, rows);
        // The result must not depend on how the rows are cut up: stretches of one row, of two, and
        // one that covers them all.
        for (int stretch : {1, 2, 4096}) {
            QList<int> found;
            for (int from = 0; from < texts.rowCount();) {
                const int limit = std::min(texts.rowCount(), from + stretch);
                const int row = scan.next(texts, from, limit);
                if (row < 0) {
                    from = limit;
                } else {
                    found.append(row);
                    // Going on right behind the hit finds each row once; when a stretch has no
                    // hit, the walk moves to its limit instead.
                    from = row + 1;
                }
            }
            QCOMPARE(found, rows);
        }
    }

    // The border between reading and explanation is kept apart for rows whose written form
    // and reading together reach 64 KiB: their parts and searches are those of any row.
    void longHeadsKeepTheirParts_data()
    {
        QTest::addColumn<int>("headBytes");
        QTest::newRow("just short") << 65534;
        // By these names a head counts as long from 65535 bytes on, one less than 64 KiB, so the
        // row before and this one lie on either side of the border.
        QTest::newRow("first long") << 65535;
        QTest::newRow("long") << 70000;
    }
    void longHeadsKeepTheirParts()
    {
        QFETCH(int, headBytes);
        const QString reading = QStringLiteral("かな"); // 6 bytes
        // Each h is one byte: for 65535 there are 65529 of them, and the reading adds the other 6.
        const QString written = QString(headBytes - 6, QLatin1Char('h'));
        // Short and long rows alternate, so a wrong border in a long row would also show in the
        // parts of a short row after it.
        QList<EntryRecord> records = {typed("あ", "h", "x"), typed(reading, written, "ny"),
                                      typed("い", "h", "x"), typed(reading, written, "ny")};
        for (int i = 0; i < records.size(); ++i)
            records[i].jiamingB = QString::number(i);
        SearchFixture::Dictionary d;
        QVERIFY(d.open(records));
        const SearchTextMirror &texts = SearchTextMirror::of(d.dictRs);
        // Must follow the order of SearchTextMirror::Part from Hanzi to Jieshi, since the loop
        // below uses the part number as the index.
        const int columns[] = {d.dictRs.FieldIndex(QStringLiteral("hanzi")), d.dictRs.FieldIndex(QStringLiteral("jiaming")),
                               d.dictRs.FieldIndex(QStringLiteral("jieshi"))};
        for (int row = 0; row < texts.rowCount(); ++row)
            for (int p = SearchTextMirror::Hanzi; p <= SearchTextMirror::Jieshi; ++p)
                QVERIFY(texts.part(row, SearchTextMirror::Part(p)) == d.dictRs.At(row).utf8(columns[p]));
        const auto found = [&](int mode, const QString &query) {
            const MirrorScan scan(mode, query);
            QList<int> rows;
            for (int row = scan.next(texts, 0, texts.rowCount()); row >= 0;
                 row = scan.next(texts, row + 1, texts.rowCount()))
                rows.append(row);
            return rows;
        };
        // h with か and な with n meet only at field borders, so the standard mode must find
        // neither, however long the written form is.
        QCOMPARE(found(0, QStringLiteral("hか")), QList<int>{});
        QCOMPARE(found(0, QStringLiteral("なn")), QList<int>{});
        QCOMPARE(found(0, QStringLiteral("ny")), (QList<int>{1, 3}));
        QCOMPARE(found(1, reading), (QList<int>{1, 3}));
    }
};

YOMIRA_TEST(SearchScanTest)
#include "tst_SearchScan.moc"
