/*
 * Runs LoadCommandSettings on a bar and checks the state that stored settings lead to: marks,
 * header text, effects in order, and which items can be seen or used. Each row gives the settings
 * as one line of text, which settingsFrom turns into the fake host's map. The menu table has to be
 * built before loading, because loading sets marks on its items. As the fakes share one log, the
 * rows also fix the order of header, quick match, mini window and capture.
 */
#include "CommandBar.h"
#include "CommandWindowLoad.h"
#include "MenuFakes.h"
#include "MenuTable.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Marks are collected in this order, so expected lists follow it. The three search modes come
// first and are included here because loading has to choose one of them.
const QStringList MarkItems = {"JIANSUO:KUAISUJIANSUO", "JIANSUO:BIAOZHUNJIANSUO", "JIANSUO:QUANWENJIANSUO",
                               "JIANSUO:FENYEJIANSUO",  "JIANSUO:KSPP",           "MAIN:PINGMUQUCI",
                               "MAIN:JIKAOJIYI",        "MAIN:WEIXINGCHUANGKOU"};

// "KEY=VALUE KEY=VALUE" as a settings map.
QMap<QString, QString> settingsFrom(const QString &text)
{
    // For "JSMS=0 FYJS=TRUE" this gives two entries. Only the first equals sign separates, and a
    // repeated key keeps its last value. Empty parts are skipped so that an empty text gives an
    // empty map and not an entry with an empty key.
    QMap<QString, QString> settings;
    for (const QString &pair : text.split(' ', Qt::SkipEmptyParts))
        settings[pair.section('=', 0, 0)] = pair.section('=', 1);
    return settings;
}

} // namespace

class MenuLoadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void load_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("captureProgramPresent");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("log");

        // Even with nothing switched on, loading under family "B" writes a stop request for
        // capture.
        QTest::newRow("standard, nothing on, X11")
            << "JSMS=0" << "B" << true << QStringList{"JIANSUO:BIAOZHUNJIANSUO"} << "标准检索"
            << QStringList{"header 标准检索", "config stop"};
        QTest::newRow("quick search") << "JSMS=1" << "B" << true << QStringList{"JIANSUO:KUAISUJIANSUO"}
                                      << "快速检索" << QStringList{"header 快速检索", "config stop"};
        QTest::newRow("full text") << "JSMS=2" << "B" << true << QStringList{"JIANSUO:QUANWENJIANSUO"}
                                   << "全文检索" << QStringList{"header 全文检索", "config stop"};
        // Only 0 and 1 select the other modes; 2, an unknown value such as 7 and a missing value
        // all end in full text search.
        QTest::newRow("other mode value") << "JSMS=7" << "B" << true << QStringList{"JIANSUO:QUANWENJIANSUO"}
                                          << "全文检索" << QStringList{"header 全文检索", "config stop"};
        QTest::newRow("no mode value") << "" << "B" << true << QStringList{"JIANSUO:QUANWENJIANSUO"} << "全文检索"
                                       << QStringList{"header 全文检索", "config stop"};
        // Paged search only sets a mark, so it leaves no line in the log, while quick match is
        // really started.
        QTest::newRow("paged and quick match")
            << "JSMS=0 FYJS=TRUE KSPP=TRUE" << "B" << true
            << QStringList{"JIANSUO:BIAOZHUNJIANSUO", "JIANSUO:FENYEJIANSUO", "JIANSUO:KSPP"} << "标准检索"
            << QStringList{"header 标准检索", "quick match on", "config stop"};
        // The values are compared exactly with "TRUE", so any other spelling counts as off.
        QTest::newRow("lower-case true is off")
            << "JSMS=0 FYJS=true KSPP=true WEIXINGCHUANGKOU=true" << "B" << true
            << QStringList{"JIANSUO:BIAOZHUNJIANSUO"} << "标准检索" << QStringList{"header 标准检索", "config stop"};
        // With both features on, the mini window is shown twice, and the log has to contain both
        // calls.
        QTest::newRow("mini window and copy-and-translate")
            << "JSMS=0 WEIXINGCHUANGKOU=TRUE JIKAOJIYI=TRUE" << "B" << true
            << QStringList{"JIANSUO:BIAOZHUNJIANSUO", "MAIN:JIKAOJIYI", "MAIN:WEIXINGCHUANGKOU"} << "标准检索"
            << QStringList{"header 标准检索", "mini window shown", "mini window shown", "config stop"};
        // Loading shows the mini window for capture but leaves the window's own mark and setting
        // alone, unlike a click on the capture item, which sets both.
        QTest::newRow("screen capture")
            << "JSMS=0 PINGMUQUCI=TRUE" << "B" << true << QStringList{"JIANSUO:BIAOZHUNJIANSUO", "MAIN:PINGMUQUCI"}
            << "标准检索" << QStringList{"header 标准检索", "config capture", "capture started", "mini window shown"};
        // When the start fails, the stored setting is put back to FALSE, so the next load finds
        // capture switched off, and the request already written is replaced by a stop.
        QTest::newRow("screen capture without the capture program")
            << "JSMS=0 PINGMUQUCI=TRUE" << "B" << false << QStringList{"JIANSUO:BIAOZHUNJIANSUO"} << "标准检索"
            << QStringList{"header 标准检索", "config capture", "capture missing", "PINGMUQUCI=FALSE", "config stop"};
        // Under family "A" the setting is cleared without touching the capture request at all:
        // neither "config capture" nor "config stop" is logged, although the program is present.
        QTest::newRow("screen capture outside X11")
            << "JSMS=0 PINGMUQUCI=TRUE" << "A" << true << QStringList{"JIANSUO:BIAOZHUNJIANSUO"} << "标准检索"
            << QStringList{"header 标准检索", "PINGMUQUCI=FALSE"};
    }
    void load()
    {
        QFETCH(QString, settings);
        QFETCH(QString, family);
        QFETCH(bool, captureProgramPresent);
        QFETCH(QStringList, checked);
        QFETCH(QString, header);
        QFETCH(QStringList, log);

        QStringList calls;
        FakeCommandHost host(calls);
        // Assigned straight to the map, so the starting values do not show up in the log; only
        // settings that loading itself writes do.
        host.settings = settingsFrom(settings);
        FakeMenuTargets targets(calls);
        targets.captureProgramPresent = captureProgramPresent;
        CommandBar bar;
        MenuTable::build(bar);
        LoadCommandSettings(host, bar, targets, family);

        QStringList marks;
        for (const QString &key : MarkItems) {
            if (bar.isChecked(key))
                marks << key;
        }
        QCOMPARE(marks, checked);
        QCOMPARE(host.headerSearchMode, header);
        QCOMPARE(calls, log);
        // Whether the capture item is visible depends on the family alone, not on the setting or
        // on the presence of the program.
        QCOMPARE(bar.isVisible("MAIN:PINGMUQUCI"), family == QLatin1String("B"));
        // After loading, all bars are still disabled, whatever the settings were.
        for (const QString &root : MenuTable::barKeys())
            QVERIFY(!bar.isEnabled(root));
    }
};

YOMIRA_TEST(MenuLoadTest)
#include "tst_MenuLoad.moc"
