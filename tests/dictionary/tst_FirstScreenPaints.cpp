#include "HtmlPane.h"
#include "MainWindow.h"
#include "TestRegistry.h"

#include <QTest>
#include <QWebEnginePage>

#include <csignal>

// The start-up picture goes once the panes have painted the first screen: not before the
// browser of every pane has drawn it, however long its paints pause meanwhile (a renderer
// starved on a busy machine paints nothing for a while and then the rest of the page).
class FirstScreenPaintsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        HtmlPane::setInstallationFolder(QStringLiteral(YOMIRA_INSTALL_DIR "/"));
    }

    void notPaintedWhileAPanesBrowserHasNotDrawnIt()
    {
        MainWindow window;
        window.show();
        window.loadPages(QStringLiteral(YOMIRA_INSTALL_DIR "/ui"));
        QTRY_VERIFY_WITH_TIMEOUT(window.pagesLoaded(), 20000);
        // The browser names the page's process a moment after the page is there.
        QTRY_VERIFY_WITH_TIMEOUT(window.mainPane()->page()->renderProcessPid() > 0, 10000);
        const auto renderer = pid_t(window.mainPane()->page()->renderProcessPid());

        // The main pane's browser is held up over the first screen; the others draw theirs.
        QCOMPARE(::kill(renderer, SIGSTOP), 0);
        window.setMainBody(QStringLiteral("<p>首页</p>"));
        window.setIndexBody(QStringLiteral("<p>总索引</p>"));
        window.awaitFirstScreenPaints();
        QTest::qWait(1000); // many times the pause in paints that once counted as painted
        const bool paintedWhileHeldUp = window.panesPainted();
        ::kill(renderer, SIGCONT);
        QVERIFY(!paintedWhileHeldUp);

        QTRY_VERIFY_WITH_TIMEOUT(window.panesPainted(), 20000);
    }
};

YOMIRA_TEST(FirstScreenPaintsTest)
#include "tst_FirstScreenPaints.moc"
