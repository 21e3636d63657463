/*
 * Tests a progress bar by what it paints: values are set, then pixels of its surface are compared
 * with worked-out columns. BusyBar prepares a bar with the moving block and collects its messages,
 * and blockAt gives the columns a block should cover. The tests make their own bars, so none
 * depends on what another left behind.
 */
#include "TestRegistry.h"
#include "Xp_ProgressBar.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QColor white(Qt::white);

// The main window's bar: a moving block in the blue set.
struct BusyBar {
    Xp_ProgressBar bar;
    QStringList messages;

    explicit BusyBar(int width = 160)
    {
        // Title and text are joined into one string, so a single comparison checks both. The sink
        // holds `this`, so a BusyBar must stay where it was built.
        bar.setMessageSink([this](const QString &title, const QString &text) {
            messages << title + QLatin1Char('|') + text;
        });
        bar.resize(width, 16);
        bar.readProperties({{QStringLiteral("Style"), 1}, {QStringLiteral("ProgressLook"), 1}});
    }
    // Row 8 lies in the middle of the 16-pixel height set above.
    QColor at(int x) const { return bar.surface().pixelColor(x, 8); }
    bool painted(int x) const { return at(x) != white; }
    // Looks at the whole surface, while paintedColumns() reads one row and would miss paint above
    // or below it.
    bool blank() const
    {
        const QImage &s = bar.surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixelColor(x, y) != white)
                    return false;
        return true;
    }
    // Columns painted across the middle row.
    QList<int> paintedColumns() const
    {
        QList<int> columns;
        for (int x = 0; x < bar.surface().width(); ++x)
            if (painted(x))
                columns << x;
        return columns;
    }
};

// Three pieces of four columns with one bare column between them: blockAt(4) is 4 to 7, 9 to 12
// and 14 to 17.
QList<int> blockAt(int k)
{
    QList<int> columns;
    for (int piece = 0; piece < 3; ++piece)
        for (int x = 0; x < 4; ++x)
            columns << k + 5 * piece + x;
    return columns;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name.
class ImageProgressBarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blockMovesFivePixelsPerValue()
    {
        BusyBar b;
        QVERIFY(b.blank());
        b.bar.setValue(1);
        QCOMPARE(b.paintedColumns(), blockAt(4));
        // The trailing piece is the faintest, the leading one the full colour.
        QVERIFY(b.at(4).lightness() > b.at(9).lightness());
        QVERIFY(b.at(9).lightness() > b.at(14).lightness());
        b.bar.setValue(2);
        QCOMPARE(b.paintedColumns(), blockAt(9));
        b.bar.setValue(3);
        QCOMPARE(b.paintedColumns(), blockAt(14));
        QVERIFY(b.messages.isEmpty());
    }

    void maxClearsTheBarAndRestartsTheBlock()
    {
        BusyBar b;
        // Five steps bring the block to 4 + 4 * 5 = 24, so finding it at 4 afterwards proves a
        // restart.
        for (int v = 1; v <= 5; ++v)
            b.bar.setValue(v);
        b.bar.setValue(100);
        QCOMPARE(b.bar.value(), 100);
        QVERIFY(b.blank());
        b.bar.setValue(1);
        QCOMPARE(b.paintedColumns(), blockAt(4));
    }

    void blockStartsAgainAtTheLeftAfterTheRightEnd()
    {
        BusyBar b(40);
        for (int v = 1; v <= 7; ++v) // blocks at 4, 9, ... 34
            b.bar.setValue(v);
        // At 34 the second piece begins at 39, the last column of a 40-pixel bar, so the block is
        // cut off and blockAt(34) would not match.
        QVERIFY(!b.paintedColumns().isEmpty());
        b.bar.setValue(8); // k = 39 reaches the end: the last piece is erased
        QCOMPARE(b.paintedColumns(), QList<int>());
        b.bar.setValue(9);
        // The second round begins at column 2, not at 4 as on a fresh bar, and then moves by five
        // again.
        QCOMPARE(b.paintedColumns(), blockAt(2));
        b.bar.setValue(10);
        QCOMPARE(b.paintedColumns(), blockAt(7));
    }

    void hidingKeepsTheBlockWhereItStood()
    {
        BusyBar b;
        b.bar.show();
        b.bar.setValue(1);
        b.bar.hide();
        // The step made while hidden still counts: 4, then 9 unseen, then 14.
        b.bar.setValue(2);
        b.bar.show();
        b.bar.setValue(3);
        QCOMPARE(b.paintedColumns(), blockAt(14));
    }

    void resizeClearsAndRestarts()
    {
        BusyBar b;
        b.bar.show();
        b.bar.setValue(1);
        b.bar.setValue(2);
        b.bar.resize(200, 16);
        QVERIFY(b.blank());
        // The block's place does not follow from the value: after the resize, value 3 is drawn at
        // 4, where value 1 stood before.
        b.bar.setValue(3);
        QCOMPARE(b.paintedColumns(), blockAt(4));
    }

    void valueOutsideTheRangeIsIgnoredSilently_data()
    {
        // Both rows lie one beyond the range of 0 to 100.
        QTest::addColumn<int>("value");
        QTest::newRow("above Max") << 101;
        QTest::newRow("below Min") << -1;
    }

    void valueOutsideTheRangeIsIgnoredSilently()
    {
        QFETCH(int, value);
        BusyBar b;
        b.bar.setValue(1);
        // QImage copies on write, so this keeps the old pixels even if the bar paints again.
        const QImage before = b.bar.surface();
        b.bar.setValue(value);
        QCOMPARE(b.bar.value(), 1);
        QCOMPARE(b.bar.surface(), before);
        QVERIFY(b.messages.isEmpty());
    }

    void refusedLimitsShowTheirMessage_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("Min below 0") << QStringLiteral("Min") << -1
                                     << QStringLiteral("Minimum can NOT be smaller then 0 !");
        QTest::newRow("Min above Max") << QStringLiteral("Min") << 101
                                       << QStringLiteral("Minimum can NOT be biger than maximum !");
        QTest::newRow("Max below Min") << QStringLiteral("Max") << 4
                                       << QStringLiteral("Maximum can NOT be smaller than minimum !");
    }

    void refusedLimitsShowTheirMessage()
    {
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(QString, message);
        BusyBar b;
        // Raises Min so that a Max of 4 falls below it without being negative. The checks at the
        // end show that a refused limit leaves both limits as they were.
        b.bar.setMin(5);
        b.bar.setProperty(property.toLatin1().constData(), value);
        QCOMPARE(b.messages, QStringList{QStringLiteral("Error|") + message});
        QCOMPARE(b.bar.min(), 5);
        QCOMPARE(b.bar.max(), 100);
    }

    void progressLookPicksTheColourSet()
    {
        // Sets two looks in turn, draws one step and returns the image by value, as the bar itself
        // ends with the lambda.
        auto drawn = [](int look, int then) {
            BusyBar b;
            b.bar.setProgressLook(look);
            b.bar.setProgressLook(then);
            b.bar.setValue(1);
            return b.bar.surface();
        };
        const QImage gold = drawn(3, 3);
        // The sets must differ first; otherwise the two comparisons below would prove nothing.
        QVERIFY(gold != drawn(1, 1));
        QCOMPARE(drawn(3, 8), gold); // a look outside 0..7 keeps the set in use
        QCOMPARE(drawn(3, -1), gold);
    }

    void fillingBarGrowsAndRedrawsWhenTheValueFalls()
    {
        BusyBar b(204);
        b.bar.setProgressStyle(0);
        auto rightmost = [&b] { return b.paintedColumns().isEmpty() ? -1 : b.paintedColumns().last(); };

        // The expected columns fit chunks of 8 pixels starting at 4, 12, 20 and so on. For value
        // 10 the limit is 204 * 10 / 100 = 20.4, so the chunk at 20 is still drawn and ends at 27.
        b.bar.setValue(10); // chunks while x < 20.4
        QCOMPARE(b.paintedColumns().first(), 4);
        QCOMPARE(rightmost(), 27);
        b.bar.setValue(20); // while x < 40.8
        QCOMPARE(rightmost(), 43);
        // The limit of 10.2 admits the chunk at 4, which ends at 11, but not the one at 12.
        b.bar.setValue(5); // cleared, then up to 10.2
        QCOMPARE(rightmost(), 11);
        b.bar.setValue(0);
        QVERIFY(b.blank());
        // The last chunk starts at 196 and would end at 203; the cut leaves 200 as the last
        // column. Columns 4 to 200 make 197, so there are no gaps between chunks.
        b.bar.setValue(100); // the last chunk is cut at 3 pixels before the end
        QCOMPARE(rightmost(), 204 - 4);
        QCOMPARE(b.paintedColumns().size(), 204 - 3 - 4);
    }

    void savedStateIsReadUncheckedAndWrittenWhenNotDefault()
    {
        BusyBar b;
        QCOMPARE(b.bar.writeProperties(),
                 (QVariantMap{{QStringLiteral("Style"), 1}, {QStringLiteral("ProgressLook"), 1}}));

        // A Min above Max is refused with a message when set as a property, but saved state is
        // taken as it stands.
        b.bar.readProperties({{QStringLiteral("Min"), 50}, {QStringLiteral("Max"), 10}});
        QCOMPARE(b.bar.min(), 50);
        QCOMPARE(b.bar.max(), 10);
        QVERIFY(b.messages.isEmpty());

        // A bar with nothing changed writes an empty map; style 0 is the default and is therefore
        // left out.
        Xp_ProgressBar fresh;
        QVERIFY(fresh.writeProperties().isEmpty());
        QCOMPARE(fresh.progressStyle(), 0);
    }
};

YOMIRA_TEST(ImageProgressBarTest)
#include "tst_ImageProgressBar.moc"
