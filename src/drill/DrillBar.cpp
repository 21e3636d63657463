#include "DrillBar.h"

#include "DragHandle.h"
#include "HtmlPane.h"
#include "PictureFile.h"
#include "install/InstallLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWebEnginePage>

namespace {

const QSize DesignedBar(300, 26);
const QColor TickerColour(0x23, 0x27, 0x2b);

// A page that has applied a write shows it with the next frames of the pane; how long
// afterTickerShown() gives them, and how long it waits for the page at most.
constexpr int FramesMs = 200;
constexpr int PageWaitMs = 1000;

QImage picture(const QString &uiFolder, const QString &name)
{
    return readPicture(uiFolder + QStringLiteral("images/") + name);
}

QSize barSize(const QString &uiFolder)
{
    const QImage bar = picture(uiFolder, QStringLiteral("bar.png"));
    return bar.isNull() ? DesignedBar : bar.size();
}

} // namespace

DrillBar::DrillBar(const QString &uiFolder, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_uiFolder(uiFolder)
    , m_layout(barSize(uiFolder))
    , m_strip(new HtmlPane(this))
    , m_tickerWindow(new QWidget(this))
    , m_ticker(new HtmlPane(m_tickerWindow))
    , m_handle(new DragHandle(picture(uiFolder, QStringLiteral("handle.png")), this))
{
    setWindowTitle(QStringLiteral("NVQX REKALLO 2004"));
    const QImage icon = picture(uiFolder, QStringLiteral("rekallo.png"));
    if (!icon.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xee, 0xee, 0xee));
    setPalette(palette);
    setFixedSize(m_layout.bar());

    // Until their pages are there, the panes show the colours of the bar and of the ticker.
    m_strip->page()->setBackgroundColor(QColor(0xee, 0xee, 0xee));
    m_ticker->page()->setBackgroundColor(TickerColour);
    m_strip->setGeometry(m_layout.stripPane());
    m_tickerWindow->setGeometry(m_layout.tickerWindow(TickerWindow::Normal));
    m_ticker->setGeometry(m_layout.tickerPaneInWindow());
    m_handle->move(0, 0);
    m_tickerWindow->raise();
    m_handle->raise();
    // The ticker page shows its placeholders until the drill's first write has reached it;
    // until then the ticker window shows the ticker's colour alone, and covers the strip's
    // yes and no, which belong to a question.
    m_tickerWindow->setAutoFillBackground(true);
    QPalette tickerColour = m_tickerWindow->palette();
    tickerColour.setColor(QPalette::Window, TickerColour);
    m_tickerWindow->setPalette(tickerColour);
    m_ticker->hide();
    connect(m_ticker, &HtmlPane::synced, this, [this] {
        if (m_tickerWritten)
            m_ticker->show();
    });

    connect(m_strip, &HtmlPane::linkClicked, this, &DrillBar::stripLinkClicked);
    // The ticker's links lead nowhere.
    connect(m_strip, &HtmlPane::documentComplete, this, [this] { onDocumentComplete(m_strip, m_stripComplete); });
    connect(m_ticker, &HtmlPane::documentComplete, this, [this] { onDocumentComplete(m_ticker, m_tickerComplete); });
}

DrillBar::~DrillBar() = default;

bool DrillBar::loadPages()
{
    using namespace InstallLayout;
    for (const auto &[pane, name] : {std::pair{m_strip, DrillStripPage}, std::pair{m_ticker, DrillTickerPage}}) {
        const QString page = m_uiFolder + QLatin1String(name);
        if (!pane->navigate(page)) {
            m_missingPage = page;
            return false;
        }
    }
    return true;
}

void DrillBar::onDocumentComplete(HtmlPane *pane, bool &complete)
{
    pane->bindPageEvent(QString(), HtmlPane::ContextMenu, this, QStringLiteral("ContentMenu"));
    if (complete)
        return;
    complete = true;
    if (pagesComplete())
        Q_EMIT pagesLoaded();
}

void DrillBar::centerOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void DrillBar::setTickerBody(const QString &html)
{
    m_ticker->setBodyHtml(html);
    m_tickerWritten = true;
}

void DrillBar::setTickerWindow(TickerWindow window)
{
    const QRect place = m_layout.tickerWindow(window);
    if (m_tickerWindow->geometry() != place)
        m_tickerWindow->setGeometry(place);
}

QString DrillBar::stripBody() const
{
    return m_strip->bodyHtml();
}

void DrillBar::setStripBody(const QString &html)
{
    m_strip->setBodyHtml(html);
}

void DrillBar::afterTickerShown(std::function<void()> next)
{
    auto done = std::make_shared<bool>(false);
    const auto run = [this, next = std::move(next), done] {
        if (*done)
            return;
        *done = true;
        QTimer::singleShot(FramesMs, this, next);
    };
    connect(m_ticker, &HtmlPane::synced, this, run, Qt::SingleShotConnection);
    QTimer::singleShot(PageWaitMs, this, run);
}
