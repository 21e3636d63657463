#include "HtmlPane.h"
#include "MainWindow.h"
#include "PaneWaits.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWebEnginePage>

#include <csignal>

// The start-up picture goes once the panes have painted the first screen: not before the
// browser of every pane has drawn it, however long its paints pause meanwhile (a renderer
// starved on a busy machine paints nothing for a while and then the rest of the page).
class FirstScreenPaintsTest : public QObject
{
    Q_OBJECT

    // The pause in the panes' paints after which the window once took a screen as painted.
    static constexpr qint64 PausedPaintsMs = 150;

    // How long the window's panes have not painted.
    class PaintWatch : public QObject
    {
    public:
        explicit PaintWatch(MainWindow &window)
        {
            m_sincePaint.start();
            for (HtmlPane *pane : {window.framePane(), window.indexPane(), window.mainPane(), window.toolbarPane()}) {
                pane->installEventFilter(this);
                if (pane->focusProxy())
                    pane->focusProxy()->installEventFilter(this);
            }
        }
        qint64 quietFor() const { return m_sincePaint.elapsed(); }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                m_sincePaint.start();
            return false;
        }

    private:
        QElapsedTimer m_sincePaint;
    };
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
        // Once the others have drawn it and the panes' paints have paused for many times the
        // pause that once counted as painted, the window still does not count it painted.
        PaintWatch paints(window);
        int othersDrawn = 0;
        for (HtmlPane *pane : {window.framePane(), window.indexPane(), window.toolbarPane()})
            pane->whenDrawn([&] { ++othersDrawn; });
        const bool quietAfterDrawing = PaneWaits::until(
            [&] { return othersDrawn == 3 && paints.quietFor() >= 5 * PausedPaintsMs; }, 60000);
        const bool paintedWhileHeldUp = window.panesPainted();
        ::kill(renderer, SIGCONT);
        QVERIFY(quietAfterDrawing);
        QVERIFY(!paintedWhileHeldUp);

        QTRY_VERIFY_WITH_TIMEOUT(window.panesPainted(), 20000);
    }
};

YOMIRA_TEST(FirstScreenPaintsTest)
#include "tst_FirstScreenPaints.moc"
