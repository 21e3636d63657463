/*
 * Wraps a QSystemTrayIcon and turns its activations into two actions: a trigger leads to
 * leftClicked(), a context request to rightClicked(). `m_shown` records what was last asked for,
 * which makes repeated show and remove calls harmless. Other activation reasons are ignored.
 */
#include "TrayIcon.h"

#include "CommandBar.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(CommandBar &bar, QObject *parent)
    : QObject(parent)
    , m_bar(bar)
    , m_icon(new QSystemTrayIcon(this))
{
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            leftClicked();
        } else if (reason == QSystemTrayIcon::Context) {
            // Without a primary screen a size of 1024 x 768 stands in, so the menu can still be
            // placed.
            const QScreen *screen = QGuiApplication::primaryScreen();
            rightClicked(QCursor::pos(), screen ? screen->size() : QSize(1024, 768));
        }
    });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::AddTrayIcon()
{
    if (m_shown)
        return;
    m_shown = true;
    m_icon->show();
}

void TrayIcon::RemoveTrayIcon()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_icon->hide();
}

void TrayIcon::SetTrayTip(const QString &text)
{
    m_tip = text.left(63);
    m_icon->setToolTip(m_tip);
}

void TrayIcon::SetTrayIcon(const QIcon &icon)
{
    // A null icon leaves the present one in place.
    if (!icon.isNull())
        m_icon->setIcon(icon);
}

QPoint TrayIcon::menuPosition(const QPoint &cursor, const QSize &screen)
{
    const int maxX = screen.width() - 200;
    const int maxY = screen.height() - 40;
    // On a 1024 x 768 screen the limits are 824 and 728, so a click at (1000, 300) gives (824,
    // 300).
    return QPoint(cursor.x() > maxX ? maxX : cursor.x(), cursor.y() > maxY ? maxY : cursor.y());
}

void TrayIcon::leftClicked()
{
    // The icon goes first, so slots of the signal already find isShown() false.
    RemoveTrayIcon();
    Q_EMIT showMainWindowRequested();
}

void TrayIcon::rightClicked(const QPoint &cursor, const QSize &screen)
{
    const QPoint at = menuPosition(cursor, screen);
    m_bar.showPopupMenu(at.x(), at.y(), QStringLiteral("SERVER"));
}
