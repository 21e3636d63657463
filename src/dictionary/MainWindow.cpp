#include "MainWindow.h"

#include "HtmlPane.h"
#include "KeyHook.h"
#include "OverlayLayout.h"
#include "ScrollSync.h"
#include "TextTyping.h"
#include "VScroll.h"
#include "Xp_ProgressBar.h"
#include "install/InstallLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr int ToolStripHeight = 42;
// The smallest window, 7600 by 5600 twips.
constexpr int MinimumWidth = 7600 / 15;
constexpr int MinimumHeight = 5600 / 15;

const QString SearchBox = QStringLiteral("T1");
const QString LeftCell = QStringLiteral("tableL");
const QString RightCell = QStringLiteral("tabler");
const QString PageEnd = QStringLiteral("PageH");
const QString MainPage = QLatin1String(InstallLayout::EntryPage);

// Paints of the panes that have stopped this long show what the panes hold.
constexpr int PanePaintsQuietMs = 150;

// How long the main pane may stay silent over an entry before it is given up.
constexpr int MainPaneSettleMs = 5000;

QWidget *holder(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setAttribute(Qt::WA_StyledBackground);
    return widget;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , m_framePane(new HtmlPane(this))
    , m_toolStrip(holder(this, "Picture4"))
    , m_toolbarPane(new HtmlPane(m_toolStrip))
    , m_indexFrame(holder(this, "Picture1"))
    , m_indexHolder(holder(this, "Picture3"))
    , m_indexPane(new HtmlPane(m_indexHolder, HtmlPane::PageProcess::Own))
    , m_mainHolder(holder(this, "Picture2"))
    , m_mainPane(new HtmlPane(m_mainHolder, HtmlPane::PageProcess::Own))
    , m_indexBar(new VScroll(this))
    , m_mainBar(new VScroll(this))
    , m_progress(new Xp_ProgressBar(this))
{
    setWindowTitle(QStringLiteral("Yomira"));
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(960, 680);
    m_indexFrame->setStyleSheet(QStringLiteral("#Picture1 { background: #121416; }"));
    // Until a page paints, its pane shows this colour: the frame page's and the strip's grey,
    // not white.
    m_framePane->page()->setBackgroundColor(QColor(0x23, 0x27, 0x2b));
    m_toolbarPane->page()->setBackgroundColor(QColor(0x2e, 0x33, 0x38));
    m_progress->setProgressStyle(1);
    m_progress->setProgressLook(1);
    m_progress->hide();
    m_indexBar->setEnabled(false);
    m_mainBar->setEnabled(false);

    m_framePane->watchElement(LeftCell);
    m_framePane->watchElement(RightCell);
    m_indexPane->watchElement(PageEnd);

    connect(m_framePane, &HtmlPane::metricsChanged, this, &MainWindow::applyLayout);
    connect(m_indexPane, &HtmlPane::metricsChanged, this,
            [this] { syncBar(m_indexPane, m_indexBar, m_indexBarSyncing); });
    connectBar(m_indexBar, m_indexPane, m_indexBarSyncing);
    connectBar(m_mainBar, m_mainPane, m_mainBarSyncing);

    for (HtmlPane *pane : {m_framePane, m_indexPane, m_toolbarPane}) {
        connect(pane, &HtmlPane::documentComplete, this, &MainWindow::onPaneLoaded);
        connect(pane, &HtmlPane::documentComplete, this, [this, pane] { bindPageEvents(pane); });
        connect(pane, &HtmlPane::enterPressed, this, &MainWindow::enterPressed);
    }
    connectMainPane();
    qApp->installEventFilter(this);
    connect(m_framePane, &HtmlPane::linkClicked, this, &MainWindow::frameLinkClicked);
    connect(m_indexPane, &HtmlPane::linkClicked, this, &MainWindow::indexLinkClicked);
    connect(m_toolbarPane, &HtmlPane::linkClicked, this, &MainWindow::toolbarLinkClicked);

    m_mainPaneWatch.setBound(MainPaneSettleMs);
    connect(&m_mainPaneWatch, &PaneSilenceWatch::silentTooLong, this, [this] {
        if (m_entryPending && !m_mainPane->isSynced())
            renewMainPane();
    });

    m_progressTimer.setSingleShot(true);
    m_progressTimer.setInterval(16);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] { m_progress->setValue(m_progressValue); });

    m_speechTimer.setSingleShot(true);
    m_speechTimer.setInterval(100);
    connect(&m_speechTimer, &QTimer::timeout, this, [this] { Q_EMIT speakRequested(m_speakText); });
    m_refocusTimer.setSingleShot(true);
    m_refocusTimer.setInterval(100);
    connect(&m_refocusTimer, &QTimer::timeout, this, &MainWindow::selectSearchBox);
    m_quickMatchTimer.setInterval(200);
    connect(&m_quickMatchTimer, &QTimer::timeout, this, &MainWindow::quickMatchTick);
    m_paintsPaused.setSingleShot(true);
    m_paintsPaused.setTimerType(Qt::PreciseTimer);
    connect(&m_paintsPaused, &QTimer::timeout, this, [this] {
        const qint64 left = PanePaintsQuietMs - m_sincePanePaint.elapsed();
        if (!m_paintsToCome.isEmpty() && left > 0)
            m_paintsPaused.start(int(left));
    });

    InstallKeyHook();
    applyLayout();
}

MainWindow::~MainWindow() = default;

QString MainWindow::loadPages(const QString &uiFolder)
{
    QString folder = uiFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_loadedPanes = 0;
    m_uiFolder = folder;
    const std::pair<HtmlPane *, QString> pages[] = {
        {m_framePane, QStringLiteral("indexc.htm")},
        {m_indexPane, QStringLiteral("indexa.htm")},
        {m_mainPane, MainPage},
        {m_toolbarPane, QStringLiteral("indexb.htm")},
    };
    QString notLoaded;
    for (const auto &[pane, name] : pages)
        if (!pane->navigate(folder + name) && notLoaded.isEmpty())
            notLoaded = folder + name;
    return notLoaded;
}

bool MainWindow::pagesLoaded() const
{
    return m_framePane->isDocumentReady() && m_indexPane->isDocumentReady()
        && m_mainPane->isDocumentReady() && m_toolbarPane->isDocumentReady();
}

void MainWindow::connectMainPane()
{
    HtmlPane *pane = m_mainPane;
    pane->watchElement(PageEnd);
    connect(pane, &HtmlPane::metricsChanged, this, [this] { syncBar(m_mainPane, m_mainBar, m_mainBarSyncing); });
    connect(pane, &HtmlPane::documentComplete, this, &MainWindow::onPaneLoaded);
    connect(pane, &HtmlPane::documentComplete, this, [this, pane] {
        bindPageEvents(pane);
        if (m_mainPageBody.isEmpty())
            m_mainPageBody = pane->bodyHtml();
        watchMainPane();
    });
    connect(pane, &HtmlPane::linkClicked, this, &MainWindow::mainLinkClicked);
    connect(pane, &HtmlPane::enterPressed, this, &MainWindow::enterPressed);
    connect(pane, &HtmlPane::synced, this, [this] {
        m_mainPaneWatch.stop();
        m_entryPending = false;
    });
    // A pane that answers is not stuck, however long it takes over a page: the watch starts
    // again with every answer (a part of a long page laid out, a batch applied, a measure).
    const auto answered = [this] {
        if (m_mainPaneWatch.isActive())
            m_mainPaneWatch.start();
    };
    connect(pane, &HtmlPane::bodyPartShown, this, answered);
    connect(pane, &HtmlPane::metricsChanged, this, answered);
}

void MainWindow::renewMainPane()
{
    // An entry's content keeps the pane's browser busy (a huge or deeply nested entry): it
    // has not answered for the watch's time. That browser is given up with its pane; a new
    // pane loads the main page again. When a page of the program's own was asked for after the
    // entry, the new pane shows it; else it says that the entry is too large.
    HtmlPane *stuck = m_mainPane;
    const QString latest = stuck->bodyHtml();
    m_mainPane = new HtmlPane(m_mainHolder, HtmlPane::PageProcess::Own);
    m_mainPane->setGeometry(stuck->geometry());
    connectMainPane();
    delete stuck;
    m_mainPane->navigate(m_uiFolder + MainPage);
    m_entryPending = false;
    if (!m_mainShowsContent) {
        setMainBody(latest);
    } else {
        const QString message = tooLargeText();
        m_mainPane->setBodyHtml(m_mainPageBody.contains(QLatin1String("[@TXT]"))
                                    ? QString(m_mainPageBody).replace(QLatin1String("[@TXT]"), message)
                                    : message);
    }
    m_mainPane->show();
    Q_EMIT mainPaneRenewed();
}

QString MainWindow::tooLargeText()
{
    return QStringLiteral("<p>此词条的内容过大，无法显示。</p>");
}

bool MainWindow::screenDrawn() const
{
    return m_laidOut && pagesLoaded() && m_framePane->isSynced() && m_indexPane->isSynced()
        && m_mainPane->isSynced() && m_toolbarPane->isSynced();
}

bool MainWindow::panesPainted() const
{
    return m_drawsToCome == 0 && (m_paintsToCome.isEmpty() || m_sincePanePaint.elapsed() >= PanePaintsQuietMs);
}

void MainWindow::awaitFirstScreenPaints()
{
    // Each pane reports when its browser has drawn the first screen, and its next paint shows
    // that drawing; when it came before the report, the panes' paints stopping for a moment
    // does. (A paint alone says nothing: the browser may still be drawing the page, on a busy
    // machine for longer than any pause between its paints.)
    m_paintsToCome.clear();
    m_drawsToCome = 0;
    for (HtmlPane *pane : {m_framePane, m_indexPane, m_mainPane, m_toolbarPane}) {
        const QObject *surface = pane->focusProxy() ? static_cast<QObject *>(pane->focusProxy()) : pane;
        ++m_drawsToCome;
        pane->whenDrawn([this, surface] {
            --m_drawsToCome;
            m_paintsToCome.insert(surface);
            m_sincePanePaint.start();
            m_paintsPaused.start(PanePaintsQuietMs);
        });
    }
}

bool MainWindow::isPaneSurface(const QObject *object) const
{
    for (HtmlPane *pane : {m_framePane, m_indexPane, m_mainPane, m_toolbarPane})
        if (object == pane || object == pane->focusProxy())
            return true;
    return false;
}

bool MainWindow::isPaneInput(const QObject *object) const
{
    for (HtmlPane *pane : {m_framePane, m_indexPane, m_mainPane, m_toolbarPane})
        if (object && object == pane->focusProxy())
            return true;
    return false;
}

void MainWindow::onPaneLoaded()
{
    if (pagesLoaded())
        Q_EMIT pagesReady();
}

bool MainWindow::ContentMenu()
{
    if (m_frameMenu)
        m_frameMenu();
    return false;
}

bool MainWindow::ContentMenuR()
{
    if (m_mainMenu)
        m_mainMenu();
    return false;
}

void MainWindow::bindPageEvents(HtmlPane *pane)
{
    // The body's context menu goes to the window's menu method of that pane; the search
    // box reports the mouse entering and leaving it.
    const QString body;
    if (pane == m_framePane) {
        pane->bindPageEvent(body, HtmlPane::ContextMenu, this, QStringLiteral("ContentMenu"));
    } else if (pane == m_indexPane) {
        pane->bindPageEvent(body, HtmlPane::ContextMenu, this, QStringLiteral("ContentMenuL"));
    } else if (pane == m_mainPane) {
        pane->bindPageEvent(body, HtmlPane::ContextMenu, this, QStringLiteral("ContentMenuR"));
    } else {
        pane->bindPageEvent(SearchBox, HtmlPane::MouseOut, this, QStringLiteral("Some_Procedure"));
        pane->bindPageEvent(SearchBox, HtmlPane::MouseOver, this, QStringLiteral("Some_Procedure2"));
        pane->bindPageEvent(body, HtmlPane::ContextMenu, this, QStringLiteral("ContentMenu"));
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_paintsToCome.isEmpty() && isPaneSurface(watched)) {
        m_sincePanePaint.start();
        m_paintsToCome.remove(watched);
        m_paintsPaused.start(PanePaintsQuietMs);
    }
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // An unhandled key travels up to the parents as the same event: act on it once.
        const bool seen = keyEvent == m_lastKey && keyEvent->timestamp() == m_lastKeyTime;
        if (!seen && widget && (widget == this || isAncestorOf(widget))) {
            m_lastKey = keyEvent;
            m_lastKeyTime = keyEvent->timestamp();
            const int key = keyEvent->key();
            // Enter going into a page is the page's: it follows the marked link, and only
            // where no link has the focus does the pane report it (enterPressed).
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !isPaneInput(widget))
                Q_EMIT enterPressed();
            else if (key == Qt::Key_Escape)
                Q_EMIT escapePressed();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::applyLayout()
{
    // The frame page under everything, a little larger than the window so its edges hide.
    m_framePane->setGeometry(-2, -2, width() + 4, height() + 5);
    m_toolStrip->setGeometry(-2, -2, width() + 4, ToolStripHeight);
    m_toolbarPane->setGeometry(0, 0, m_toolStrip->width(), ToolStripHeight + 2);

    const auto left = m_framePane->elementOffsets(LeftCell);
    const auto right = m_framePane->elementOffsets(RightCell);
    if (!left || !right)
        return; // the frame page is not measured yet
    m_laidOut = true;
    const OverlayLayout l = OverlayLayout::compute(left->width(), left->height(), right->width(),
                                                   m_mainBar->sizeHint().width());
    m_indexFrame->setGeometry(l.indexFrame);
    m_indexHolder->setGeometry(l.indexHolder);
    m_indexPane->setGeometry(l.indexPane);
    m_mainHolder->setGeometry(l.mainHolder);
    m_mainPane->setGeometry(l.mainPane);
    m_progress->move(l.progressBar);
    m_progress->resize(m_progress->sizeHint().width(), m_progress->sizeHint().height());
    m_indexBar->setGeometry(l.indexBar);
    m_mainBar->setGeometry(l.mainBar);
    // Under everything else; what lies over the window (the start-up picture) stays on top.
    m_framePane->lower();
    syncBar(m_indexPane, m_indexBar, m_indexBarSyncing);
    syncBar(m_mainPane, m_mainBar, m_mainBarSyncing);
}

void MainWindow::syncBar(HtmlPane *pane, SkinnedScrollBar *bar, bool &syncing)
{
    if (m_barHeld) {
        // A press into a bar's page area or on its thumb ends without a MouseUp of the bar's
        // own, so the hold ends with the mouse button.
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        m_barHeld = false;
    }
    const auto end = pane->elementOffsets(PageEnd);
    if (!end)
        return;
    ScrollBarState current;
    current.enabled = bar->isEnabled();
    current.max = bar->max();
    current.value = bar->value();
    current.smallChange = bar->smallChange();
    current.largeChange = bar->largeChange();
    const ScrollBarState next = syncScrollBar(end->top(), pane->height(), pane->scrollTop(), current);

    // Changes these writes raise must not be written back into the page.
    syncing = true;
    if (next.enabled) {
        bar->setMax(next.max);
        if (!bar->isEnabled())
            bar->setEnabled(true);
        bar->setValue(next.value);
        bar->setSmallChange(next.smallChange);
        bar->setLargeChange(next.largeChange);
    } else if (bar->isEnabled()) {
        bar->setEnabled(false);
    }
    syncing = false;
}

void MainWindow::connectBar(SkinnedScrollBar *bar, HtmlPane *const &pane, const bool &syncing)
{
    // `pane` is the window's own member, followed when the pane is made anew.
    connect(bar, &SkinnedScrollBar::Change, this, [this, bar, &pane, &syncing] {
        if (!syncing)
            pane->setScrollTop(bar->value());
        m_barHeld = false;
    });
    connect(bar, &SkinnedScrollBar::MouseDown, this, [this, &pane](int &, int &, float &, float &) {
        pane->setFocus();
        m_barHeld = true;
    });
    connect(bar, &SkinnedScrollBar::MouseUp, this,
            [this](int &, int &, float &, float &) { m_barHeld = false; });
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    RemoveKeyHook();
    if (!m_hideToTray) {
        event->accept();
        return;
    }
    event->ignore();
    Q_EMIT closeRequested();
}

void MainWindow::speakLater(const QString &text)
{
    m_speakText = text;
    m_speechTimer.start();
}

void MainWindow::refocusSearchBoxLater()
{
    m_refocusTimer.start();
}

void MainWindow::setQuickMatchRunning(bool on)
{
    if (on)
        m_quickMatchTimer.start();
    else
        m_quickMatchTimer.stop();
}

QPoint MainWindow::belowToolStrip(QPoint pointer) const
{
    const QRect strip(m_toolStrip->mapToGlobal(QPoint(0, 0)), m_toolStrip->size());
    if (strip.contains(pointer))
        pointer.setY(strip.bottom() + 1);
    return pointer;
}

QPoint MainWindow::menuPlace(QPoint pointerOffset, const QRect &keyedLink) const
{
    if (keyedLink.isValid())
        return QPoint(keyedLink.left(), keyedLink.bottom() + 1);
    return belowToolStrip(QCursor::pos() + pointerOffset);
}

void MainWindow::quickMatchTick()
{
    if (const auto text = m_debounce.tick(searchBoxText()))
        Q_EMIT quickMatchRequested(*text);
}

void MainWindow::cancelQuickMatch()
{
    m_debounce.hold();
    // Asked of the page after every earlier write, so the answer is the text the lookup uses.
    m_toolbarPane->fetchFieldValue(SearchBox, [this](const QString &text) { m_debounce.release(text); });
}

void MainWindow::setFrameBody(const QString &html)
{
    m_framePane->setBodyHtml(html);
}

QString MainWindow::mainBody() const
{
    return m_mainPane->bodyHtml();
}

void MainWindow::setMainBody(const QString &html)
{
    m_mainPane->setBodyHtml(html);
    watchMainPane();
}

void MainWindow::setMainShowsDictionaryContent(bool content)
{
    m_mainShowsContent = content;
    if (content && !m_mainPane->isSynced())
        m_entryPending = true;
    watchMainPane();
}

void MainWindow::watchMainPane()
{
    // Only a pane busy with an entry is watched; the program's own pages take their time.
    if (m_entryPending && m_mainPane->isDocumentReady() && !m_mainPaneWatch.isActive())
        m_mainPaneWatch.start();
}

QString MainWindow::indexBody() const
{
    return m_indexPane->bodyHtml();
}

void MainWindow::setIndexBody(const QString &html)
{
    m_indexPane->setBodyHtml(html);
}

QString MainWindow::searchBoxText() const
{
    return m_toolbarPane->fieldValue(SearchBox);
}

void MainWindow::fetchSearchBoxText(std::function<void(const QString &)> answer)
{
    m_toolbarPane->fetchFieldValue(SearchBox, std::move(answer));
}

void MainWindow::selectSearchBox()
{
    m_toolbarPane->setFocus();
    m_toolbarPane->focusElement(SearchBox);
    m_toolbarPane->selectElement(SearchBox);
    Q_EMIT searchBoxSelected();
}

void MainWindow::setProgressVisible(bool visible)
{
    m_progress->setVisible(visible);
}

void MainWindow::setProgressValue(int value)
{
    // A list build sets it for every row; the bar draws the latest value when events run,
    // at most once a frame.
    m_progressValue = value;
    if (!m_progressTimer.isActive())
        m_progressTimer.start();
}

int MainWindow::indexScrollTop() const
{
    return m_indexPane->scrollTop();
}

void MainWindow::setIndexScrollTop(int pixels)
{
    m_indexPane->setScrollTop(pixels);
}

void MainWindow::typeIntoSearchBox(const QString &text)
{
    m_toolbarPane->setFocus();
    m_toolbarPane->focusElement(SearchBox);
    // Typed once the page has the focus in the box, as a key press would type it.
    auto typeOnce = std::make_shared<QMetaObject::Connection>();
    *typeOnce = connect(m_toolbarPane, &HtmlPane::synced, this, [this, text, typeOnce] {
        disconnect(*typeOnce);
        TypeText(m_toolbarPane, text);
    });
}

void MainWindow::fetchMainSelectedText(std::function<void(const QString &)> answer)
{
    m_mainPane->fetchSelectedText(std::move(answer));
}

void MainWindow::fetchMainText(std::function<void(const QString &)> answer)
{
    m_mainPane->fetchVisibleText(std::move(answer));
}

void MainWindow::copyMainSelection()
{
    m_mainPane->execEditCommand(HtmlPane::Copy);
}

void MainWindow::setMainScrollTop(int pixels)
{
    m_mainPane->setScrollTop(pixels);
}
