#include "MiniWindow.h"

#include "CaptureExchangeFile.h"
#include "CommandBar.h"
#include "CommandHost.h"
#include "HtmlPane.h"
#include "install/InstallLayout.h"
#include "KeyHook.h"
#include "pages/LinkDispatcher.h"
#include "lists/MiniLookup.h"
#include "MiniWindowStrip.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace {

const QString ActiveIcon = QStringLiteral("027-A");
const QString PausedIcon = QStringLiteral("027-B");
const QString Slot = QStringLiteral("[@L]");
const QString InputBox = QStringLiteral("T1");
const QString SizeElement = QStringLiteral("GlintCap");

// The page is laid out far larger than the window, which shows its top-left part.
const QSize PageArea(667, 1200);
const QSize FirstSize(312, 206);

} // namespace

MiniWindow::MiniWindow(CommandHost &host, CommandBar &menus, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_host(host)
    , m_menus(menus)
    , m_page(new HtmlPane(this))
    , m_strip(new MiniWindowStrip(this))
    , m_poll([&host](const QString &key) { return host.setting(key); })
{
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setWindowTitle(QStringLiteral("Yomira"));
    m_page->setGeometry(QRect(QPoint(-3, 4), PageArea));
    m_page->watchElement(SizeElement);
    m_strip->raise();
    m_place = QRect(QPoint(100, 100), FirstSize);
    resize(FirstSize);

    connect(m_page, &HtmlPane::documentComplete, this, &MiniWindow::onDocumentComplete);
    connect(m_page, &HtmlPane::linkClicked, this, &MiniWindow::followLink);
    connect(m_page, &HtmlPane::enterPressed, this, &MiniWindow::lookUpTypedText);
    connect(m_strip, &MiniWindowStrip::closeRequested, this, &MiniWindow::closeWindow);

    m_pollTimer.setInterval(500);
    connect(&m_pollTimer, &QTimer::timeout, this, &MiniWindow::pollOnce);

    qApp->installEventFilter(this);
    m_ownsKeyHook = InstallKeyHook();
    const QString page = InstallLayout::subFolder(m_host.appFolder(), InstallLayout::UiFolder)
        + QStringLiteral("indexd.htm");
    m_page->navigate(page);
}

MiniWindow::~MiniWindow() = default;

void MiniWindow::onDocumentComplete()
{
    // The page's body as loaded is the template of every rendering; the page itself shows
    // no placeholder.
    if (m_template.isEmpty()) {
        m_template = m_page->bodyHtml();
        m_page->setBodyHtml(QString(m_template).remove(Slot));
        m_pollTimer.start();
    }
    m_page->bindPageEvent(QString(), HtmlPane::ContextMenu, this, QStringLiteral("ContentMenuL"));
}

void MiniWindow::showOffScreen()
{
    QRect place = m_place;
    place.moveTop(OffScreenTop);
    setPlace(place);
    F4suaxin();
}

void MiniWindow::F4suaxin()
{
    m_poll.F4suaxin(*this);
}

void MiniWindow::setPlace(const QRect &place)
{
    m_place = place;
    m_applyingPlace = true;
    if (place.top() == OffScreenTop) {
        hide();
    } else {
        setGeometry(place);
        if (!isVisible()) {
            show();
            raise();
        }
    }
    m_applyingPlace = false;
}

void MiniWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!m_applyingPlace && isVisible())
        m_place.moveTopLeft(pos()); // dragged by the strip
}

void MiniWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_strip->setGeometry(0, 0, width(), MiniWindowStrip::StripHeight);
}

void MiniWindow::setInputText(const QString &text)
{
    m_inputText = text;
    m_page->setFieldValue(InputBox, text);
}

void MiniWindow::lookup()
{
    lookupText(m_inputText);
}

void MiniWindow::lookupText(const QString &word)
{
    if (word.isEmpty() || word == m_lastMiniWord)
        return;
    m_lastMiniWord = word;
    QPointer<MiniWindow> self(this);
    // Runs after any lookup of the main window that is walking now. The main window's box
    // gets the word only then, so no lookup of its own starts in the middle of another.
    m_host.runLookup([self, word] {
        if (!self)
            return;
        MiniWindow *window = self.data();
        window->m_host.setSearchBoxText(word);
        MiniLookup lookup(window->m_host.dictRs());
        lookup.run(word, [window, word](const QString &slotHtml) { window->showSlot(slotHtml, word); });
    });
}

void MiniWindow::showSlot(const QString &slotHtml, const QString &word)
{
    if (m_template.isEmpty())
        return;
    m_page->setBodyHtml(QString(m_template).replace(Slot, slotHtml));
    // Rewriting the body empties the box: it gets the word back as typed.
    m_inputText = word;
    m_page->setFieldValue(InputBox, word);
}

std::optional<QSize> MiniWindow::pageSize() const
{
    const std::optional<QRect> offsets = m_page->elementOffsets(SizeElement);
    if (!offsets)
        return std::nullopt;
    return offsets->size();
}

bool MiniWindow::iconActive() const
{
    return m_template.contains(ActiveIcon);
}

void MiniWindow::setIconActive(bool active)
{
    const QString &from = active ? PausedIcon : ActiveIcon;
    const QString &to = active ? ActiveIcon : PausedIcon;
    if (m_template.isEmpty())
        return;
    m_template.replace(from, to);
    // Rewriting the body empties the box: what it held stays.
    const QString typed = m_page->fieldValue(InputBox);
    m_page->setBodyHtml(QString(m_page->bodyHtml()).replace(from, to));
    m_page->setFieldValue(InputBox, typed);
}

void MiniWindow::pollOnce()
{
    if (m_closed)
        return;
    MiniWindowPoll::Inputs inputs;
    inputs.pointer = QCursor::pos();
    for (const QScreen *screen : QGuiApplication::screens())
        inputs.screens.append({screen->geometry(), screen->availableGeometry()});
    if (m_host.setting(QStringLiteral("JIKAOJIYI")) == QLatin1String("TRUE")) {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        inputs.clipboardText = clipboard ? clipboard->text() : QString();
    }
    if (m_host.setting(QStringLiteral("PINGMUQUCI")) == QLatin1String("TRUE"))
        inputs.capturedText = CaptureExchangeFile::readCapturedText(m_host.appFolder());
    m_poll.tick(inputs, *this);
}

void MiniWindow::followLink(const QString &href, const QRect &keyedAt)
{
    const QString command = LinkDispatcher::LinkCommand(href);
    if (command == QLatin1String("GW-A")) {
        m_page->fetchFieldValue(InputBox, [this](const QString &value) { lookupText(value); });
    } else if (command == QLatin1String("GW-B")) {
        m_poll.markOwnCopy();
        m_page->execEditCommand(HtmlPane::Copy);
    } else if (command == QLatin1String("GW-C")) {
        m_poll.togglePause(*this);
    } else if (command == QLatin1String("GW-D")) {
        switchAllFeaturesOff();
    } else if (command == QLatin1String("GW-E")) {
        // The command window removes the tray icon before the main window comes back.
        Q_EMIT showMainWindowRequested();
    } else if (command == QLatin1String("GW-F")) {
        // Opened from the keyboard, the menu stands at its button.
        const QPoint at = keyedAt.isValid() ? QPoint(keyedAt.left(), keyedAt.bottom() + 1)
                                            : QCursor::pos() + QPoint(-80, 5);
        m_menus.showPopupMenu(at.x(), at.y(), QStringLiteral("MAIN"));
    }
}

void MiniWindow::switchAllFeaturesOff()
{
    m_menus.setChecked(QStringLiteral("MAIN:WEIXINGCHUANGKOU"), false);
    m_host.setSetting(QStringLiteral("WEIXINGCHUANGKOU"), QStringLiteral("FALSE"));
    m_host.setSetting(QStringLiteral("PINGMUQUCI"), QStringLiteral("FALSE"));
    m_host.setSetting(QStringLiteral("JIKAOJIYI"), QStringLiteral("FALSE"));
    m_menus.setChecked(QStringLiteral("MAIN:PINGMUQUCI"), false);
    m_menus.setChecked(QStringLiteral("MAIN:JIKAOJIYI"), false);
    CaptureExchangeFile::writeRequest(m_host.appFolder(), false);
    // The window stays until the poll's next tick closes it.
}

bool MiniWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const bool seen = event == m_lastKey && keyEvent->timestamp() == m_lastKeyTime;
        // Enter going into the page is the page's: it follows the marked link, and only
        // where no link has the focus does the page report it (lookUpTypedText).
        if (!seen && widget && (widget == this || isAncestorOf(widget)) && widget != m_page->focusProxy()
            && (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)) {
            m_lastKey = event; // the same event travels up to the parents: act once
            m_lastKeyTime = keyEvent->timestamp();
            lookUpTypedText();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MiniWindow::lookUpTypedText()
{
    m_page->fetchFieldValue(InputBox, [this](const QString &value) {
        lookupText(value);
        m_page->focusElement(InputBox);
        m_page->selectElement(InputBox);
    });
}

void MiniWindow::closeWindow()
{
    close();
}

void MiniWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    // The F5 hook goes only when this window put it in place: the main window's stays.
    if (m_ownsKeyHook)
        RemoveKeyHook();
    m_pollTimer.stop();
    CaptureExchangeFile::writeRequest(m_host.appFolder(), false);
    Q_EMIT closed();
}
