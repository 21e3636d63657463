#include "HtmlPane.h"
#include "MainWindow.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWebEnginePage>

#include <csignal>
#include <sys/types.h>

namespace {

QString listPage(int rows)
{
    QString html = QStringLiteral("<div id=list>");
    for (int i = 0; i < rows; ++i)
        html += QStringLiteral("<p><a href=\"|RIHAN-a%1\">[日中]a%1[字 a]</a></p>").arg(i);
    return html + QStringLiteral("</div><div id=\"PageH\"></div>");
}

// Holds the browser process of a pane still (as a machine too loaded to run it would), and
// lets it go again when asked or at the end.
class StoppedBrowser
{
public:
    explicit StoppedBrowser(HtmlPane *pane) : m_pid(pane->page()->renderProcessPid())
    {
        if (m_pid > 0)
            ::kill(pid_t(m_pid), SIGSTOP);
    }
    ~StoppedBrowser() { resume(); }
    bool stopped() const { return m_pid > 0; }
    void resume()
    {
        if (m_pid > 0)
            ::kill(pid_t(m_pid), SIGCONT);
        m_pid = 0;
    }

private:
    qint64 m_pid;
};

} // namespace

// The main pane's watch gives up a pane that stays silent over an entry, and never gives up
// the program's own pages, however long they take to be laid out. Times are those of the
// watch made small: a page that takes many of its intervals stands for one that takes many
// seconds on a loaded machine.
class MainPaneWatchTest : public QObject
{
    Q_OBJECT

    static constexpr int WatchMs = 150;

    std::unique_ptr<MainWindow> m_window;

    static QString visibleText(HtmlPane *pane)
    {
        QString text;
        bool answered = false;
        pane->fetchVisibleText([&](const QString &value) {
            text = value;
            answered = true;
        });
        if (!QTest::qWaitFor([&] { return answered; }, 60000))
            return QStringLiteral("<no answer>");
        return text;
    }

private Q_SLOTS:
    void init()
    {
        HtmlPane::setInstallationFolder(QStringLiteral(YOMIRA_INSTALL_DIR "/"));
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        m_window->loadPages(QStringLiteral(YOMIRA_INSTALL_DIR "/ui"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->pagesLoaded(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->mainPane()->isSynced(), 30000);
        m_window->setMainPaneSettleTime(WatchMs);
    }

    void cleanup() { m_window.reset(); }

    void aLongListInManyPartsIsShownWhole()
    {
        // Small parts: the list goes in over many of the watch's intervals.
        m_window->mainPane()->setBodyPartSizes(2048, 4096);
        QSignalSpy renewed(m_window.get(), &MainWindow::mainPaneRenewed);
        HtmlPane *pane = m_window->mainPane();
        const QString list = listPage(20000);
        m_window->setMainBody(list);
        m_window->setMainShowsDictionaryContent(false);
        QTRY_VERIFY_WITH_TIMEOUT(pane->isSynced(), 120000);
        QCOMPARE(renewed.count(), 0);
        QCOMPARE(m_window->mainPane(), pane);
        const QString text = visibleText(pane);
        QVERIFY(text.contains(QStringLiteral("a0")));
        QVERIFY(text.contains(QStringLiteral("a19999")));
    }

    void ownPageOfASilentPaneIsWaitedFor()
    {
        // The browser does nothing for many intervals, then goes on: the list still shows.
        QSignalSpy renewed(m_window.get(), &MainWindow::mainPaneRenewed);
        HtmlPane *pane = m_window->mainPane();
        StoppedBrowser browser(pane);
        QVERIFY(browser.stopped());
        m_window->setMainBody(listPage(50));
        m_window->setMainShowsDictionaryContent(false);
        QTest::qWait(WatchMs * 10);
        browser.resume();
        QTRY_VERIFY_WITH_TIMEOUT(pane->isSynced(), 30000);
        QCOMPARE(renewed.count(), 0);
        QVERIFY(visibleText(pane).contains(QStringLiteral("a49")));
    }

    void silentPaneOverAnEntryIsGivenUp_data()
    {
        QTest::addColumn<bool>("listAfter"); // a list asked for while the entry stalls the pane

        QTest::newRow("entry") << false;
        QTest::newRow("list after the entry") << true;
    }

    void silentPaneOverAnEntryIsGivenUp()
    {
        QFETCH(bool, listAfter);
        QSignalSpy renewed(m_window.get(), &MainWindow::mainPaneRenewed);
        HtmlPane *stuck = m_window->mainPane();
        StoppedBrowser browser(stuck);
        QVERIFY(browser.stopped());
        m_window->setMainBody(QStringLiteral("<p>an entry that never shows</p>"));
        m_window->setMainShowsDictionaryContent(true);
        if (listAfter) {
            m_window->setMainBody(listPage(30));
            m_window->setMainShowsDictionaryContent(false);
        }
        QTRY_COMPARE_WITH_TIMEOUT(renewed.count(), 1, 30000);
        QVERIFY(m_window->mainPane() != stuck);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->mainPane()->isSynced(), 60000);
        const QString text = visibleText(m_window->mainPane());
        if (listAfter) {
            QVERIFY(text.contains(QStringLiteral("a29")));
            QVERIFY(!m_window->mainBody().contains(MainWindow::tooLargeText()));
        } else {
            QVERIFY(m_window->mainBody().contains(MainWindow::tooLargeText()));
            QVERIFY(text.contains(QStringLiteral("此词条的内容过大")));
        }
        QCOMPARE(renewed.count(), 1);
    }

    // The program holds the window's thread past the watch's time (a long call of its own)
    // while the pane has an entry to show: the pane could not be heard meanwhile, so that time
    // is not its silence, and the entry it shows soon after is kept.
    void entryIsNotGivenUpForTimeTheThreadWasHeld()
    {
        constexpr int SettleMs = 3000;
        m_window->setMainPaneSettleTime(SettleMs);
        QSignalSpy renewed(m_window.get(), &MainWindow::mainPaneRenewed);
        HtmlPane *pane = m_window->mainPane();
        StoppedBrowser browser(pane);
        QVERIFY(browser.stopped());
        m_window->setMainBody(QStringLiteral("<p>an entry</p>"));
        m_window->setMainShowsDictionaryContent(true);
        QThread::msleep(SettleMs + SettleMs / 3);
        browser.resume();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->mainPane()->isSynced(), 60000);
        QCOMPARE(renewed.count(), 0);
        QCOMPARE(m_window->mainPane(), pane);
        QVERIFY(visibleText(pane).contains(QStringLiteral("an entry")));
    }
};

YOMIRA_TEST(MainPaneWatchTest)
#include "tst_MainPaneWatch.moc"
