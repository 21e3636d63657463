/*
 * Triggers actions of a real CommandBar and checks which effects MenuDispatch has on a fake host
 * and fake targets. The menu table is built into the bar first, the earlier marks are set next,
 * and only then is buttonClick connected to ButtonClick, so a trigger runs the whole path from
 * menu action to fake. Both fakes write to one shared list of strings, which makes the order of
 * effects across host and targets part of each expectation. The marks are read back from the bar
 * at the end, because a command can also change the marks of items that were not clicked.
 */
#include "CommandBar.h"
#include "MenuDispatch.h"
#include "MenuFakes.h"
#include "MenuTable.h"
#include "TestRegistry.h"

#include <QAction>
#include <QTest>

namespace {

// checkedItems reports in this order, so an expectation with several keys must list them in the
// same order, for example PINGMUQUCI before WEIXINGCHUANGKOU. The three search modes are left out,
// which is why their rows expect no marks afterwards although the clicked option becomes chosen.
const QStringList CheckItems = {"JIANSUO:FENYEJIANSUO", "JIANSUO:KSPP", "MAIN:PINGMUQUCI", "MAIN:JIKAOJIYI",
                                "MAIN:WEIXINGCHUANGKOU"};

// Walks the fixed list rather than the order in which marks were set, so the result can be
// compared directly with an expected list.
QStringList checkedItems(const CommandBar &bar)
{
    QStringList checked;
    for (const QString &key : CheckItems) {
        if (bar.isChecked(key))
            checked << key;
    }
    return checked;
}

} // namespace

class MenuDispatchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void click_data()
    {
        // Each row must stream its values in this order and with exactly these types, and the
        // QFETCH names in click() must match the column names.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("checkedBefore");
        QTest::addColumn<bool>("captureProgramPresent");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("checkedAfter");

        // A named list is needed because the column type is QStringList and an empty brace list
        // cannot be streamed into a row.
        const QStringList none;
        const QStringList allFeatures{"MAIN:PINGMUQUCI", "MAIN:JIKAOJIYI", "MAIN:WEIXINGCHUANGKOU"};

        // Each search mode stores its number first and then changes the header: 0 for standard, 1
        // for quick, 2 for full text.
        QTest::newRow("standard search") << "JIANSUO:BIAOZHUNJIANSUO" << none << true
                                         << QStringList{"JSMS=0", "header 标准检索"} << none;
        QTest::newRow("quick search") << "JIANSUO:KUAISUJIANSUO" << none << true
                                      << QStringList{"JSMS=1", "header 快速检索"} << none;
        QTest::newRow("full-text search") << "JIANSUO:QUANWENJIANSUO" << none << true
                                          << QStringList{"JSMS=2", "header 全文检索"} << none;
        // The trigger flips the mark before the command runs, so the stored value is the new
        // state: an unmarked item becomes marked and FYJS is written as TRUE.
        QTest::newRow("paged on") << "JIANSUO:FENYEJIANSUO" << none << true << QStringList{"FYJS=TRUE"}
                                  << QStringList{"JIANSUO:FENYEJIANSUO"};
        QTest::newRow("paged off") << "JIANSUO:FENYEJIANSUO" << QStringList{"JIANSUO:FENYEJIANSUO"} << true
                                   << QStringList{"FYJS=FALSE"} << none;
        // Unlike paged search, this item also starts or stops something, and the setting is
        // written before that happens.
        QTest::newRow("quick match on") << "JIANSUO:KSPP" << none << true
                                        << QStringList{"KSPP=TRUE", "quick match on"} << QStringList{"JIANSUO:KSPP"};
        QTest::newRow("quick match off") << "JIANSUO:KSPP" << QStringList{"JIANSUO:KSPP"} << true
                                         << QStringList{"KSPP=FALSE", "quick match off"} << none;

        // The copy and select-all items exist twice, and the key decides the receiver: EDIT:FUZHI
        // sends 12 to the toolbar, EDIT:FUZHI2 sends the same 12 to the main pane.
        QTest::newRow("cut") << "EDIT:JIANQIE" << none << true << QStringList{"edit toolbar 11"} << none;
        QTest::newRow("copy box") << "EDIT:FUZHI" << none << true << QStringList{"edit toolbar 12"} << none;
        QTest::newRow("copy page") << "EDIT:FUZHI2" << none << true << QStringList{"edit main 12"} << none;
        QTest::newRow("paste") << "EDIT:ZHANTIE" << none << true << QStringList{"edit toolbar 13"} << none;
        QTest::newRow("select box") << "EDIT:QUANXUAN" << none << true << QStringList{"edit toolbar 17"} << none;
        QTest::newRow("select page") << "EDIT:QUANXUAN2" << none << true << QStringList{"edit main 17"} << none;
        QTest::newRow("delete") << "EDIT:SHANCHU" << none << true << QStringList{"edit toolbar 33"} << none;
        // The log shows the converted text. click() puts 周边 into the search box for this row and
        // 周辺 for the next, so each direction has a character to change.
        QTest::newRow("to Japanese forms") << "EDIT:CTOJ" << none << true << QStringList{"search box 周辺"} << none;
        QTest::newRow("to Chinese forms") << "EDIT:JTOC" << none << true << QStringList{"search box 周边"} << none;

        // Each pair holds a menu key and the link text expected for it. The key doubles as the row
        // name, and EDIT:DAYIN for example must log "link |DAYIN".
        const char *const linkItems[][2] = {
            {"EDIT:LANGDU", "|LANGDU"},         {"EDIT:DAYIN", "|DAYIN"},
            {"EDIT:BAOCUN", "|BAOCUN"},         {"MAIN:SHENGCIBEN", "|SHENGCIBEN"},
            {"MAIN:REKALLO", "|REKALLO"},       {"MAIN:CIKUBIANJIQI", "|CIKUBIANJIQI"},
            {"MAIN:CIKUGUANLIQI", "|CIKUGUANLIQI"}, {"MAIN:HELP", "|HELP"},
        };
        for (const auto &item : linkItems)
            QTest::newRow(item[0]) << item[0] << none << true << QStringList{QStringLiteral("link ") + item[1]}
                                   << none;
        QTest::newRow("update") << "MAIN:UP" << none << true << QStringList{"update page"} << none;
        QTest::newRow("about") << "MAIN:ABOUT" << none << true << QStringList{"show about"} << none;
        QTest::newRow("tray about") << "SERVER:ABOUT" << none << true << QStringList{"show about"} << none;

        QTest::newRow("mini window on") << "MAIN:WEIXINGCHUANGKOU" << none << true
                                        << QStringList{"WEIXINGCHUANGKOU=TRUE", "mini window shown"}
                                        << QStringList{"MAIN:WEIXINGCHUANGKOU"};
        // Switching the mini window off takes the two features that use it along: from three marks
        // none is left, all three settings become FALSE, and the capture request is stopped last.
        QTest::newRow("mini window off") << "MAIN:WEIXINGCHUANGKOU" << allFeatures << true
                                         << QStringList{"WEIXINGCHUANGKOU=FALSE", "PINGMUQUCI=FALSE",
                                                        "JIKAOJIYI=FALSE", "config stop"}
                                         << none;
        // The capture request is written before the program starts, and the setting becomes TRUE
        // only after the start has succeeded. Capture then brings the mini window with it, mark
        // and setting included.
        QTest::newRow("capture on") << "MAIN:PINGMUQUCI" << none << true
                                    << QStringList{"config capture", "capture started", "PINGMUQUCI=TRUE",
                                                   "WEIXINGCHUANGKOU=TRUE", "mini window shown"}
                                    << QStringList{"MAIN:PINGMUQUCI", "MAIN:WEIXINGCHUANGKOU"};
        // Refused: nothing that capture would have switched on is switched on.
        QTest::newRow("capture refused, mini window off")
            << "MAIN:PINGMUQUCI" << none << false << QStringList{"config capture", "capture missing", "config stop"}
            << none;
        // The mini window was on before the refused attempt, so it has to stay on; only the mark
        // of the capture item is taken back.
        QTest::newRow("capture refused, mini window on")
            << "MAIN:PINGMUQUCI" << QStringList{"MAIN:WEIXINGCHUANGKOU"} << false
            << QStringList{"config capture", "capture missing", "config stop"} << QStringList{"MAIN:WEIXINGCHUANGKOU"};
        // Switching one feature off leaves the mini window open, even though switching it on would
        // have opened it.
        QTest::newRow("capture off") << "MAIN:PINGMUQUCI" << allFeatures << true
                                     << QStringList{"PINGMUQUCI=FALSE", "config stop"}
                                     << QStringList{"MAIN:JIKAOJIYI", "MAIN:WEIXINGCHUANGKOU"};
        QTest::newRow("copy-and-translate on") << "MAIN:JIKAOJIYI" << none << true
                                               << QStringList{"JIKAOJIYI=TRUE", "WEIXINGCHUANGKOU=TRUE",
                                                              "mini window shown"}
                                               << QStringList{"MAIN:JIKAOJIYI", "MAIN:WEIXINGCHUANGKOU"};
        // Capture is still on in this row, so no "config stop" may appear.
        QTest::newRow("copy-and-translate off") << "MAIN:JIKAOJIYI" << allFeatures << true
                                                << QStringList{"JIKAOJIYI=FALSE"}
                                                << QStringList{"MAIN:PINGMUQUCI", "MAIN:WEIXINGCHUANGKOU"};

        QTest::newRow("show from tray") << "SERVER:START" << none << true
                                        << QStringList{"tray icon removed", "show main window"} << none;
        // Both exit keys must produce exactly this sequence, with hiding to the tray ruled out
        // before the main window is asked to close.
        const QStringList exitOrder{"no hide to tray", "tray icon removed", "mini window closed",
                                    "close main window", "close about", "command window closed"};
        QTest::newRow("exit") << "MAIN:END" << none << true << exitOrder << none;
        QTest::newRow("exit from tray") << "SERVER:END" << none << true << exitOrder << none;
    }
    // Plays one row: prepares host, targets and bar, triggers the item once, then compares the
    // effects and the remaining marks.
    void click()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, checkedBefore);
        QFETCH(bool, captureProgramPresent);
        QFETCH(QStringList, log);
        QFETCH(QStringList, checkedAfter);

        // Declared before the two fakes because both write to it, so it also outlives them.
        QStringList calls;
        FakeCommandHost host(calls);
        host.searchBox = QStringLiteral("周边");
        if (key == QLatin1String("EDIT:JTOC"))
            host.searchBox = QStringLiteral("周辺");
        FakeMenuTargets targets(calls);
        targets.captureProgramPresent = captureProgramPresent;
        CommandBar bar;
        MenuTable::build(bar);
        // Marks are set before the signal is connected, so this preparation cannot reach the
        // dispatcher or the log.
        for (const QString &checked : checkedBefore)
            bar.setChecked(checked, true);
        MenuDispatch dispatch(host, bar, targets);
        // The lambda holds the local dispatcher by reference. The connection ends when bar is
        // destroyed, so no later row can call into a dispatcher that is gone.
        connect(&bar, &CommandBar::buttonClick, this, [&](const QString &k) { dispatch.ButtonClick(k); });

        bar.action(key)->trigger(); // as a click in the popup: the mark flips first
        // The whole list is compared, so an additional, missing or reordered effect fails the row
        // as well.
        QCOMPARE(calls, log);
        QCOMPARE(checkedItems(bar), checkedAfter);
    }

    // Covers keys that exist in the table but carry no command, such as a separator or a bar, and
    // keys that are not in it at all.
    void keysWithoutCommandDoNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("separator") << "EDIT:SEP1";
        QTest::newRow("bar key") << "MAIN";
        // Keys are matched with their letter case: MAIN:HELP opens a link, this spelling must do
        // nothing.
        QTest::newRow("letter case differs") << "main:help";
        QTest::newRow("empty") << "";
    }
    void keysWithoutCommandDoNothing()
    {
        QFETCH(QString, key);
        QStringList calls;
        FakeCommandHost host(calls);
        FakeMenuTargets targets(calls);
        CommandBar bar;
        MenuTable::build(bar);
        // Called directly instead of through a trigger, since keys such as the empty one have no
        // menu action that could be triggered.
        MenuDispatch(host, bar, targets).ButtonClick(key);
        QVERIFY2(calls.isEmpty(), qPrintable(calls.join(", ")));
    }

    // Two clicks through the same dispatcher. Starting from a marked item, the first click unmarks
    // it, stops quick match and stores FALSE; the second marks it again, starts quick match and
    // stores TRUE.
    void quickMatchTwiceStopsAndStarts()
    {
        QStringList calls;
        FakeCommandHost host(calls);
        FakeMenuTargets targets(calls);
        CommandBar bar;
        MenuTable::build(bar);
        MenuDispatch dispatch(host, bar, targets);
        connect(&bar, &CommandBar::buttonClick, this, [&](const QString &k) { dispatch.ButtonClick(k); });
        bar.setChecked("JIANSUO:KSPP", true);
        bar.action("JIANSUO:KSPP")->trigger();
        QVERIFY(!host.quickMatchRunning);
        QCOMPARE(host.settings.value("KSPP"), QStringLiteral("FALSE"));
        bar.action("JIANSUO:KSPP")->trigger();
        QVERIFY(host.quickMatchRunning);
        QCOMPARE(host.settings.value("KSPP"), QStringLiteral("TRUE"));
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it.
YOMIRA_TEST(MenuDispatchTest)
#include "tst_MenuDispatch.moc"
