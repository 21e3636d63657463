/*
 * Checks three pieces of window logic as plain calculations, without creating a window or waiting
 * on a real timer. Rows of search box values, one per tick, are fed to a debounce object that
 * decides when typed text is matched. Page and pane measurements go through a function that
 * returns a new scroll bar state, and one set of sizes goes through a layout computation whose
 * rectangles are compared pixel by pixel. The table-driven tests take their rows from the function
 * of the same name ending in _data, so column names and types there must agree with the QFETCH
 * lines.
 */
#include "OverlayLayout.h"
#include "QuickMatchDebounce.h"
#include "ScrollSync.h"
#include "TestRegistry.h"

#include <QTest>

class MainWindowArithmeticTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quickMatchDebounce_data()
    {
        // Values of the search box at successive ticks → what is matched at each tick.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("matched");
        QTest::newRow("steady typing matches nothing")
            << QStringList{"た", "たべ", "たべる"} << QStringList{"", "", ""};
        QTest::newRow("a pause of one tick matches once")
            << QStringList{"たべ", "たべ", "たべ", "たべ"} << QStringList{"", "たべ", "", ""};
        // The second "a" matches because "ab" was matched in between; only a repeat of the latest
        // match is held back.
        QTest::newRow("same text is not matched twice in a row")
            << QStringList{"a", "a", "ab", "ab", "a", "a"} << QStringList{"", "a", "", "ab", "", "a"};
        QTest::newRow("an emptied box matches nothing")
            << QStringList{"a", "a", "", "", ""} << QStringList{"", "a", "", "", ""};
        QTest::newRow("case counts")
            << QStringList{"Water", "Water", "water", "water"} << QStringList{"", "Water", "", "water"};
    }
    void quickMatchDebounce()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, matched);
        // One object serves the whole row, since each tick is judged against the ones before it.
        QuickMatchDebounce debounce;
        // A tick without a match becomes an empty string here, so "" in a row means nothing was
        // matched. Both lists need the same length.
        for (int i = 0; i < typed.size(); ++i)
            QCOMPARE(debounce.tick(typed[i]).value_or(QString()), matched[i]);
    }

    void quickMatchGivesWayToALookup_data()
    {
        // Steps: "hold" (a lookup was asked for), "release X" (it searched X), else a tick
        // with that value of the search box; `matched` lists what the ticks matched.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("matched");
        QTest::newRow("the searched text is never quick-matched")
            << QStringList{"水", "hold", "release 水", "水", "水", "水"} << QStringList{"", "", "", ""};
        // The second 食べる tick would count as a pause and match, but the hold is still in force;
        // after the release it is the searched text, so it stays unmatched.
        QTest::newRow("no match while the lookup's text is on its way")
            << QStringList{"食べ", "hold", "食べる", "食べる", "release 食べる", "食べる"} << QStringList{"", "", "", ""};
        QTest::newRow("a word typed after the lookup is matched")
            << QStringList{"hold", "release 水", "水", "水分", "水分"} << QStringList{"", "", "水分"};
        // Holds are counted: the first release leaves one outstanding. After the second, 油 needs
        // its usual two ticks to match.
        QTest::newRow("two lookups: matching waits for both")
            << QStringList{"hold", "hold", "release 水", "水", "release 水", "水", "油", "油"}
            << QStringList{"", "", "", "油"};
    }
    void quickMatchGivesWayToALookup()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, matched);
        QuickMatchDebounce debounce;
        QStringList got;
        // Only ticks add to the result, so the expected list is shorter than the steps by the
        // number of holds and releases.
        for (const QString &step : steps) {
            if (step == "hold")
                debounce.hold();
            else if (step.startsWith("release "))
                debounce.release(step.mid(8));
            else
                got << debounce.tick(step).value_or(QString());
        }
        QCOMPARE(got, matched);
    }

    void scrollSync_data()
    {
        QTest::addColumn<double>("markerTop");
        QTest::addColumn<double>("paneHeight");
        QTest::addColumn<double>("scrollTop");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("largeChange");
        // When the page fits, the bar is disabled but keeps its earlier max, value and
        // largeChange, hence 5, 1 and 2 from the state set up in the test.
        QTest::newRow("page fits") << 300.0 << 400.0 << 0.0 << false << 5 << 1 << 2;
        // The page's height is the marker's top plus 7: 393 + 7 equals the pane's 400, and no
        // overflow counts as fitting.
        QTest::newRow("exactly fits") << 393.0 << 400.0 << 0.0 << false << 5 << 1 << 2;
        // page 1000, pane 400: max 600, large 600/1000*400 = 240
        QTest::newRow("taller page") << 993.0 << 400.0 << 120.0 << true << 600 << 120 << 240;
        // Halves go to the even neighbour: overflow 2.5 → 2, 8.5 → 8, scroll 2.5 → 2.
        QTest::newRow("two and a half") << 395.5 << 400.0 << 2.5 << true << 2 << 2 << 2;
        QTest::newRow("eight and a half") << 394.5 << 393.0 << 0.0 << true << 8 << 0 << 8;
    }
    void scrollSync()
    {
        QFETCH(double, markerTop);
        QFETCH(double, paneHeight);
        QFETCH(double, scrollTop);
        QFETCH(bool, enabled);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, largeChange);
        // Starts enabled with values unlike the computed ones, so a row shows whether each was
        // replaced or kept.
        ScrollBarState before;
        before.enabled = true;
        before.max = 5;
        before.value = 1;
        before.largeChange = 2;
        const ScrollBarState bar = syncScrollBar(markerTop, paneHeight, scrollTop, before);
        QCOMPARE(bar.enabled, enabled);
        QCOMPARE(bar.max, max);
        QCOMPARE(bar.value, value);
        QCOMPARE(bar.largeChange, largeChange);
        // The small step is 12 in every row, even with the bar disabled.
        QCOMPARE(bar.smallChange, 12);
    }

    void overlayLayout()
    {
        const OverlayLayout l = OverlayLayout::compute(208, 500, 600, 17);
        QCOMPARE(l.indexFrame, QRect(31, 62, 193, 500));
        QCOMPARE(l.indexHolder, QRect(32, 63, 192, 498));
        QCOMPARE(l.mainHolder, QRect(250, 63, 585, 498));
        // Placed relative to its holder: 585 + 4 by 498 + 4, starting at -2, so it reaches 2
        // pixels past the holder on every side.
        QCOMPARE(l.mainPane, QRect(-2, -2, 589, 502));
        QCOMPARE(l.progressBar, QPoint(259, 567));
        QCOMPARE(l.indexBar, QRect(223, 63, 17, 498));
        QCOMPARE(l.mainBar, QRect(836, 63, 17, 498));
        // The two panes and their bars line up, top and bottom.
        QCOMPARE(l.indexHolder.top(), l.mainHolder.top());
        // QRect::bottom() is top + height - 1, here 63 + 498 - 1 = 560 for both.
        QCOMPARE(l.indexHolder.bottom(), l.mainHolder.bottom());
        QCOMPARE(l.indexBar.bottom(), l.mainBar.bottom());
        // The main pane's bar stands right of its holder, clear of the page.
        QVERIFY(l.mainBar.left() > l.mainHolder.right());
    }
};

YOMIRA_TEST(MainWindowArithmeticTest)
#include "tst_MainWindowArithmetic.moc"
