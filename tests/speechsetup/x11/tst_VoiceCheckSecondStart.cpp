/*
 * Runs the check twice from one installation folder and watches the X display for what the second
 * run does to the first run's window. Each data row repeats the whole sequence, since raising a
 * window and giving it the keyboard goes another way when a window manager is there.
 */
#include "InstalledPrograms.h"
#include "TestRegistry.h"
#include "X11Desktop.h"

#include <QProcess>
#include <QTest>

// A second start of the voice check of the same installation brings the running one's window
// to the front, with the keyboard, and ends, so two checks never stack on one another.
class VoiceCheckSecondStartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(X11Desktop().connected(), "no X display: run under xvfb-run"); }

    void windowComesToTheFront_data()
    {
        QTest::addColumn<bool>("underOpenbox");
        QTest::newRow("no window manager") << false;
        QTest::newRow("openbox") << true;
    }
    void windowComesToTheFront()
    {
        QFETCH(bool, underOpenbox);
        X11Desktop desktop;
        Openbox openbox;
        if (underOpenbox)
            QVERIFY(openbox.start(desktop));
        InstalledPrograms installation;
        QVERIFY(installation.make({"speech/voicecheck"}));
        QProcess first;
        installation.start(first, "speech/voicecheck");
        xcb_window_t check = XCB_WINDOW_NONE;
        // Each retry assigns `check` again, so it ends as the window found under the first
        // process's id.
        QTRY_VERIFY_WITH_TIMEOUT((check = desktop.windowOf(first.processId(), "日语语音检查")) != XCB_WINDOW_NONE
                                     && desktop.isViewable(check),
                                 60000);
        const xcb_window_t other = desktop.coverWithOtherWindow();
        // Without this, the keyboard check after the second start could pass though that start did
        // nothing.
        QVERIFY(desktop.hasKeyboard(other));

        QProcess second;
        installation.start(second, "speech/voicecheck");
        QVERIFY(InstalledPrograms::endedAtOnce(second));
        // Polled, as the window may change only after the second process has ended.
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isViewable(check) && desktop.hasKeyboard(check), 20000);
        QVERIFY(desktop.isAbove(check, other));
        QCOMPARE(first.state(), QProcess::Running);
        InstalledPrograms::end(first);
    }
};

YOMIRA_TEST(VoiceCheckSecondStartTest)
#include "tst_VoiceCheckSecondStart.moc"
