#include "HtmlPane.h"
#include "LightPanes.h"
#include "MainWindow.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

#include <csignal>

// With the browser switches of the program (one page process per site), the frame page and
// the tool strip share a process, while the index pane and the main pane, where long lists
// and entries are laid out, each keep one of their own: a long page there holds up neither
// the search box nor the other panes, and a main pane made to replace a stuck one starts in
// a new process rather than in the stuck one.
//
// The switches reach the browser only if it starts in this process after initTestCase, as
// when ctest runs this class alone (each class is an entry of its own): then the frame page
// and the tool strip share a process, and a browser that gives them two has lost the
// program's switches, the fault this class is there to catch.
class PaneProcessesTest : public QObject
{
    Q_OBJECT
private:
    static qint64 pid(HtmlPane *pane) { return pane->page()->renderProcessPid(); }

    // Shows the window with its pages loaded, each pane drawn by a page process.
    static void showPages(MainWindow &window)
    {
        window.show();
        window.loadPages(QStringLiteral(YOMIRA_INSTALL_DIR "/ui"));
        QTRY_VERIFY_WITH_TIMEOUT(window.pagesLoaded(), 20000);
        for (HtmlPane *pane : {window.framePane(), window.toolbarPane(), window.indexPane(), window.mainPane()})
            QTRY_VERIFY_WITH_TIMEOUT(pid(pane) > 0, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", LightPanes::browserSwitches().join(QLatin1Char(' ')).toLatin1());
        HtmlPane::setInstallationFolder(QStringLiteral(YOMIRA_INSTALL_DIR "/"));
    }

    void listAndEntryPanesHaveProcessesOfTheirOwn()
    {
        MainWindow window;
        showPages(window);
        const qint64 strip = pid(window.toolbarPane());
        QVERIFY2(pid(window.framePane()) == strip,
                 "the frame page and the tool strip have two page processes: the browser did not get "
                 "the program's switches (run the class alone, as ctest does)");
        const qint64 index = pid(window.indexPane());
        const qint64 main = pid(window.mainPane());
        QVERIFY(index != strip);
        QVERIFY(main != strip);
        QVERIFY(main != index);
    }

    void aStuckMainPaneIsReplacedInANewProcess()
    {
        MainWindow window;
        showPages(window);
        window.setMainPaneSettleTime(1000);
        QSignalSpy renewed(&window, &MainWindow::mainPaneRenewed);

        // The main pane's process stops answering over an entry.
        const qint64 stuck = pid(window.mainPane());
        QCOMPARE(::kill(pid_t(stuck), SIGSTOP), 0);
        window.setMainBody(QStringLiteral("<p>an entry</p>"));
        window.setMainShowsDictionaryContent(true);

        // The other panes go on meanwhile.
        window.setIndexBody(QStringLiteral("<p>an index list</p>"));
        QTRY_VERIFY_WITH_TIMEOUT(window.indexPane()->isSynced(), 10000);

        QTRY_COMPARE_WITH_TIMEOUT(renewed.count(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(window.mainPane()->isSynced(), 20000);
        QVERIFY(pid(window.mainPane()) != stuck);
        QVERIFY(window.mainBody().contains(MainWindow::tooLargeText()));
        ::kill(pid_t(stuck), SIGCONT);

        // The new pane shows what comes next.
        window.setMainBody(QStringLiteral("<p>next</p>"));
        window.setMainShowsDictionaryContent(false);
        QTRY_VERIFY_WITH_TIMEOUT(window.mainPane()->isSynced(), 10000);
        QCOMPARE(window.mainBody(), QStringLiteral("<p>next</p>"));
    }
};

YOMIRA_TEST(PaneProcessesTest)
#include "tst_PaneProcesses.moc"
