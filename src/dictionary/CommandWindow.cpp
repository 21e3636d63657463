/*
 * Owns the popup bars, the tray icon, the mini window and the capture program, and joins them to
 * the CommandHost. A choice in any bar arrives as buttonClick and goes to the dispatcher, which
 * holds a reference to this object and acts on the windows through its MenuTargets methods. load()
 * has to run before a popup, because it fills the bars and then applies the settings to them. The
 * mini window is made on demand and may vanish by itself; the other parts live as long as this
 * object.
 */
#include "CommandWindow.h"

#include "CaptureExchangeFile.h"
#include "CaptureProgram.h"
#include "CjkFont.h"
#include "CommandBar.h"
#include "CommandHost.h"
#include "CommandWindowLoad.h"
#include "MenuDispatch.h"
#include "MenuIcons.h"
#include "MenuTable.h"
#include "MiniWindow.h"
#include "pages/PageFrame.h"
#include "QtMessageBoxes.h"
#include "TrayIcon.h"
#include "WindowsFamily.h"

#include <QApplication>
#include <QFont>

namespace {

const QString MessageTitle = QStringLiteral("注意：");
const QString CaptureTitle = QStringLiteral("屏幕取词");

} // namespace

// The tray icon and the dispatcher are given the bar, so m_bar is declared ahead of them: it is
// built first and destroyed after them.
CommandWindow::CommandWindow(CommandHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_bar(std::make_unique<CommandBar>())
    , m_tray(std::make_unique<TrayIcon>(*m_bar))
    , m_capture(std::make_unique<CaptureProgram>(host.appFolder()))
    , m_dispatch(std::make_unique<MenuDispatch>(host, *m_bar, *this))
{
    connect(m_bar.get(), &CommandBar::buttonClick, this, [this](const QString &key) { m_dispatch->ButtonClick(key); });
    connect(m_tray.get(), &TrayIcon::showMainWindowRequested, this, [this] { m_host.showMainWindow(); });
}

// The mini window was given the host and the bar, so it goes before the members are destroyed. The
// QPointer is null if the window has already deleted itself on closing.
CommandWindow::~CommandWindow()
{
    if (m_mini)
        delete m_mini.data();
}

void CommandWindow::load()
{
    load(GetWindowsFamily());
}

// The settings come last: marks are set by key, and CommandBar ignores a key that has not been
// added yet.
void CommandWindow::load(const QString &windowsFamily)
{
    // The skin's menu font is the window's own; Chinese falls back to the sans CJK font, so
    // a caption and its key letter ("生词本(N)") are of one face.
    QFont font = QApplication::font();
    CjkFont::putBehind(font);
    m_bar->setFont(font);
    m_bar->setIcons(MenuIcons());
    MenuTable::build(*m_bar);
    LoadCommandSettings(m_host, *m_bar, *this, windowsFamily);
}

void CommandWindow::showPopup(const QString &barKey, const QPoint &at)
{
    m_bar->showPopupMenu(at.x(), at.y(), barKey);
}

bool CommandWindow::ContentMenu(const QPoint &pointer)
{
    if (!m_host.inputHover())
        return false;
    // One EDIT bar serves the search box, entries and help pages, so its items are fitted to the
    // place before each popup.
    MenuTable::showEditItemsFor(*m_bar, MenuTable::EditPlace::InputBox);
    showPopup(QStringLiteral("EDIT"), pointer);
    return false;
}

bool CommandWindow::ContentMenuR(const QPoint &pointer)
{
    const int kind = m_host.pageKind();
    if (kind == PageFrame::PageKindEntry)
        MenuTable::showEditItemsFor(*m_bar, MenuTable::EditPlace::EntryPage);
    else if (kind == PageFrame::PageKindHelp)
        MenuTable::showEditItemsFor(*m_bar, MenuTable::EditPlace::HelpPage);
    else
        return false; // lists, the home page, the notebook: no menu
    showPopup(QStringLiteral("EDIT"), pointer);
    return false;
}

bool CommandWindow::hideMainWindowToTray(const QIcon &windowIcon)
{
    // Asked before anything is touched, so a false return leaves no half-made tray icon behind.
    if (!TrayIcon::available())
        return false;
    m_tray->AddTrayIcon();
    m_tray->SetTrayTip(trayTip());
    m_tray->SetTrayIcon(windowIcon);
    return true;
}

void CommandWindow::showMiniWindowOffScreen()
{
    // Closing deletes the window and clears the QPointer, so the next call makes a new one,
    // connection included. While it is still open, repeated calls reuse it.
    if (!m_mini) {
        m_mini = new MiniWindow(m_host, *m_bar);
        m_mini->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_mini.data(), &MiniWindow::showMainWindowRequested, this, [this] {
            removeTrayIcon();
            m_host.showMainWindow();
        });
    }
    m_mini->showOffScreen();
}

void CommandWindow::closeMiniWindow()
{
    if (m_mini)
        m_mini->close();
}

void CommandWindow::removeTrayIcon()
{
    m_tray->RemoveTrayIcon();
}

// A failed write is reported on a message page and not returned, so callers carry on regardless.
void CommandWindow::writeCaptureRequest(bool capture)
{
    QString error;
    if (!CaptureExchangeFile::writeRequest(m_host.appFolder(), capture, &error))
        m_host.showMessage(MessageTitle, error);
}

bool CommandWindow::startCaptureProgram()
{
    QString error;
    if (m_capture->start(&error))
        return true;
    // Not on the main pane: the mini window, always on top, may cover it, and the main
    // window may be in the tray.
    tellInFront(error);
    return false;
}

void CommandWindow::tellInFront(const QString &text)
{
    // Queued with this object as context: the call is dropped if the object is destroyed first.
    // The text is captured by value, while the message target and the owner are looked up when the
    // box opens, so a mini window shown in the meantime counts.
    QMetaObject::invokeMethod(this, [this, text] {
        if (m_messages) {
            m_messages->show(CaptureTitle, text, MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
            return;
        }
        // Owned by the mini window while it shows, so the box stays above it.
        QWidget *owner = m_mini && m_mini->isVisible() ? m_mini.data() : nullptr;
        QtMessageBoxes(owner).show(CaptureTitle, text, MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
    }, Qt::QueuedConnection);
}

void CommandWindow::closeCommandWindow()
{
    m_capture->stop();
    m_host.quit();
}
