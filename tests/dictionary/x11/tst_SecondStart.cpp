/*
 * Runs the installed program as real processes against an X server and watches the first one's
 * main window from outside. Each data row picks a desktop and a way of hiding that window; the
 * test then puts another window in front, starts the program again and expects the first process's
 * window to be visible, focused and on top. The order matters: the desktop is prepared before the
 * first start, and the other window must hold the keyboard before the second, or the regained
 * focus would prove nothing.
 */
#include "InstalledPrograms.h"
#include "TestRegistry.h"
#include "X11Desktop.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Collects standard error over all rounds, because the mark may arrive split between two reads.
// Gives up after 1200 rounds of up to 50 ms, or as soon as the program is no longer running; one
// that never started fails at once.
bool waitUntilReady(QProcess &program)
{
    QByteArray output;
    program.waitForStarted();
    for (int waited = 0; waited < 60000 && program.state() == QProcess::Running; waited += 50) {
        program.waitForReadyRead(50);
        output += program.readAllStandardError();
        if (output.contains("yomira-ready-at"))
            return true;
    }
    return false;
}

} // namespace

// The dictionary program on a real X11 display, with or without a window manager: its first
// screen has the keyboard; a second start of the same installation brings the running
// program's main window to the front, with the keyboard, and ends, whatever hid the window.
class SecondStartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(X11Desktop().connected(), "no X display: run under xvfb-run"); }

    void windowComesToTheFront_data()
    {
        QTest::addColumn<bool>("underOpenbox");
        QTest::addColumn<QString>("hiddenBy");
        for (const bool openbox : {false, true}) {
            const QByteArray desktop = openbox ? "openbox: " : "no window manager: ";
            QTest::newRow(QByteArray(desktop + "behind another program's window").constData()) << openbox << "nothing";
            QTest::newRow(QByteArray(desktop + "closed into the tray").constData()) << openbox << "tray";
        }
        // Without a window manager nobody carries out these requests, so the three rows exist for
        // openbox only.
        QTest::newRow("openbox: minimised") << true << "minimise";
        QTest::newRow("openbox: closed by the window manager") << true << "close";
        QTest::newRow("openbox: closed by its own Alt+F4") << true << "Alt+F4";
    }
    void windowComesToTheFront()
    {
        QFETCH(bool, underOpenbox);
        QFETCH(QString, hiddenBy);
        X11Desktop desktop;
        Openbox openbox;
        if (underOpenbox)
            QVERIFY(openbox.start(desktop));
        if (hiddenBy == "tray")
            desktop.actAsTray();
        InstalledPrograms installation;
        QVERIFY(installation.make({"Yomira"}));
        QProcess first;
        // Only the first start gets this variable, as only it is awaited by its mark; the second
        // is awaited by its end.
        installation.start(first, "Yomira", {"YOMIRA_READY_MARK=1"});
        QVERIFY(waitUntilReady(first));
        const xcb_window_t main = desktop.windowOf(first.processId());
        QVERIFY(main != XCB_WINDOW_NONE);
        // The first screen has the keyboard.
        QTRY_VERIFY_WITH_TIMEOUT(desktop.hasKeyboard(main), 20000);
        if (hiddenBy == "tray" || hiddenBy == "close") {
            desktop.askToClose(main);
        } else if (hiddenBy == "minimise") {
            desktop.askToMinimise(main);
        } else if (hiddenBy == "Alt+F4") {
            desktop.pressKeys({0xffe9 /* Alt_L */, 0xffc1 /* F4 */});
        }
        // The hiding happens in other processes and takes time. Without this wait the window could
        // still be viewable from before, and the check after the second start would pass too
        // early.
        if (hiddenBy != "nothing")
            QTRY_VERIFY_WITH_TIMEOUT(!desktop.isViewable(main), 20000);
        const xcb_window_t other = desktop.coverWithOtherWindow();
        QVERIFY(desktop.hasKeyboard(other));

        QProcess second;
        installation.start(second, "Yomira");
        QVERIFY(InstalledPrograms::endedAtOnce(second));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isViewable(main) && desktop.hasKeyboard(main), 20000);
        QVERIFY(desktop.isAbove(main, other));
        // The window in front must still be the first process's own, so that process has to
        // outlive the second start.
        QCOMPARE(first.state(), QProcess::Running);
        InstalledPrograms::end(first);
    }
};

YOMIRA_TEST(SecondStartTest)
#include "tst_SecondStart.moc"
