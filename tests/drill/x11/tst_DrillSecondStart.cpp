/*
 * Starts one installed program twice and checks which process and window are left in use. The
 * first window is found by process id and title, then covered by another window that takes the
 * keyboard. Only after that does the second start run, so the focus and stacking checks at the end
 * cannot pass on the state the first start left. The steps are the same with and without Openbox.
 */
#include "InstalledPrograms.h"
#include "TestRegistry.h"
#include "X11Desktop.h"

#include <QProcess>
#include <QTest>

// A second start of the drill of the same installation brings the running bar to the front,
// with the keyboard, and ends: one bar drills and writes the notebook.
class DrillSecondStartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(X11Desktop().connected(), "no X display: run under xvfb-run"); }

    void barComesToTheFront_data()
    {
        QTest::addColumn<bool>("underOpenbox");
        QTest::newRow("no window manager") << false;
        QTest::newRow("openbox") << true;
    }
    void barComesToTheFront()
    {
        QFETCH(bool, underOpenbox);
        X11Desktop desktop;
        Openbox openbox;
        if (underOpenbox)
            QVERIFY(openbox.start(desktop));
        InstalledPrograms installation;
        QVERIFY(installation.make({"REKALLO/REKALLO"}));
        QProcess first;
        installation.start(first, "REKALLO/REKALLO");
        xcb_window_t bar = XCB_WINDOW_NONE;
        // The id is assigned inside the condition, so each retry looks the window up again until
        // it exists and is viewable.
        QTRY_VERIFY_WITH_TIMEOUT((bar = desktop.windowOf(first.processId(), "NVQX REKALLO 2004")) != XCB_WINDOW_NONE
                                     && desktop.isViewable(bar),
                                 60000);
        const xcb_window_t other = desktop.coverWithOtherWindow();
        QVERIFY(desktop.hasKeyboard(other));

        QProcess second;
        installation.start(second, "REKALLO/REKALLO");
        QVERIFY(InstalledPrograms::endedAtOnce(second));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.hasKeyboard(bar), 20000);
        QVERIFY(desktop.isViewable(bar));
        QVERIFY(desktop.isAbove(bar, other));
        QCOMPARE(first.state(), QProcess::Running);
        InstalledPrograms::end(first);
    }
};

YOMIRA_TEST(DrillSecondStartTest)
#include "tst_DrillSecondStart.moc"
