#include "HtmlPane.h"
#include "MainWindow.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// A page whose content keeps the main pane's browser busy (deeply nested elements, as a
// hostile entry may hold) is given up after the settle time: the pane is made afresh, says
// that the entry is too large, and shows the next page as usual.
class MainPaneRenewalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aPageThatDoesNotSettleIsGivenUp()
    {
        HtmlPane::setInstallationFolder(QStringLiteral(YOMIRA_INSTALL_DIR "/"));
        MainWindow window;
        window.show();
        window.loadPages(QStringLiteral(YOMIRA_INSTALL_DIR "/ui"));
        QTRY_VERIFY_WITH_TIMEOUT(window.pagesLoaded(), 20000);
        window.setMainPaneSettleTime(3000);
        QSignalSpy renewed(&window, &MainWindow::mainPaneRenewed);

        // A page that settles at once is kept.
        window.setMainBody(QStringLiteral("<p>small</p>"));
        QTRY_VERIFY_WITH_TIMEOUT(window.mainPane()->isSynced(), 10000);
        // A watch still running would now run out at once (a running timer restarts with its
        // new interval); the settled page stopped it.
        window.setMainPaneSettleTime(1);
        QTest::qWait(50);
        QCOMPARE(renewed.count(), 0);
        window.setMainPaneSettleTime(3000);

        HtmlPane *stuck = window.mainPane();
        window.setMainBody(QStringLiteral("<div>").repeated(300000) + QStringLiteral("深"));
        window.setMainShowsDictionaryContent(true);
        QElapsedTimer timer;
        timer.start();
        QTRY_COMPARE_WITH_TIMEOUT(renewed.count(), 1, 20000);
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY(window.mainPane() != stuck);
        QVERIFY(window.mainBody().contains(MainWindow::tooLargeText()));

        // A smaller page asked for while a huge one stalls the pane is what the new pane shows.
        QTRY_VERIFY_WITH_TIMEOUT(window.mainPane()->isSynced(), 20000);
        stuck = window.mainPane();
        window.setMainBody(QStringLiteral("<div>").repeated(300000) + QStringLiteral("深"));
        window.setMainShowsDictionaryContent(true);
        window.setMainBody(QStringLiteral("<p>the list asked for after it</p>"));
        window.setMainShowsDictionaryContent(false);
        QTRY_COMPARE_WITH_TIMEOUT(renewed.count(), 2, 20000);
        QVERIFY(window.mainPane() != stuck);
        QTRY_VERIFY_WITH_TIMEOUT(window.mainPane()->isSynced(), 20000);
        QCOMPARE(window.mainBody(), QStringLiteral("<p>the list asked for after it</p>"));

        // The new pane works: it shows what comes next.
        QTRY_VERIFY_WITH_TIMEOUT(window.mainPane()->isSynced(), 20000);
        window.setMainBody(QStringLiteral("<p id=\"PageH\">next</p>"));
        window.setMainShowsDictionaryContent(false);
        QTRY_VERIFY_WITH_TIMEOUT(window.mainPane()->isSynced(), 10000);
        QCOMPARE(window.mainBody(), QStringLiteral("<p id=\"PageH\">next</p>"));
        QCOMPARE(renewed.count(), 2);
    }
};

YOMIRA_TEST(MainPaneRenewalTest)
#include "tst_MainPaneRenewal.moc"
