/*
 * Polls for the installer's window on a repeating timer. While the edition is known, each tick
 * looks the window up, places it again and probes for its inner page; finding something at the
 * probe point stops the timer. Ticks without a window only check the time since m_lastSeen, which
 * start() and every sighting reset.
 */
#include "InstallerWatch.h"

#include "QtRepeatTimer.h"
#include "SetupInfo.h"

#include <QElapsedTimer>
#include <algorithm>
#include <memory>

InstallerWatch::InstallerWatch(InstallerWindows &windows, RepeatTimerFactory timers,
                               std::function<qint64()> clock, QObject *parent)
    : QObject(parent)
    , m_windows(windows)
    , m_timer(timers ? timers(this) : new QtRepeatTimer(this))
    , m_clock(std::move(clock))
{
    if (!m_clock) {
        // The lambda shares ownership of the elapsed timer, because std::function needs a copyable
        // target and the timer must live as long as the clock.
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        m_clock = [elapsed] { return elapsed->elapsed(); };
    }
    m_timer->setInterval(TickMilliseconds);
    connect(m_timer, &RepeatTimer::timeout, this, &InstallerWatch::WatchInstaller);
}

void InstallerWatch::start(const QString &editionCode)
{
    m_editionCode = editionCode;
    m_lastSeen = m_clock();
    m_timer->start();
}

bool InstallerWatch::isRunning() const
{
    return m_timer->isActive();
}

void InstallerWatch::WatchInstaller()
{
    if (IsEditionCode(m_editionCode))
        PlaceInstallerWindow();
    else
        giveUpWhenDue();
}

void InstallerWatch::PlaceInstallerWindow()
{
    const std::optional<InstallerWindows::Window> installer = m_windows.findByClass(QByteArray(InstallerClass));
    if (!installer) {
        giveUpWhenDue();
        return;
    }
    // The two minutes therefore run from the last sighting, not from the start.
    m_lastSeen = m_clock();
    const QSize screen = m_windows.screenSize();
    const int x = std::max(0, (screen.width() - InstallerSize.width()) / 2);
    // On a 1024 × 768 screen the corner is (112, 84); a screen smaller than the window gives 0,
    // which keeps the top left corner visible.
    const int y = std::max(0, (screen.height() - CentringHeight) / 2);
    m_windows.placeAbove(*installer, QRect(QPoint(x, y), InstallerSize));
    CenterInstallerChild(*installer);
}

void InstallerWatch::CenterInstallerChild(InstallerWindows::Window installer)
{
    const std::optional<InstallerWindows::Window> page = m_windows.windowAt(installer, PageProbe);
    // The timer keeps running here, so the next tick tries again.
    if (!page)
        return;
    m_timer->stop();
    // No inner page there yet, only the installer window itself: it is in its place already.
    if (*page == installer)
        return;
    const QSize outer = m_windows.size(installer);
    const QSize inner = m_windows.size(*page);
    // In an 800 × 580 window a 600 × 400 page goes to (100, 90); a larger page gets negative
    // offsets and overhangs evenly.
    m_windows.moveChild(*page, QPoint((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2));
}

void InstallerWatch::giveUpWhenDue()
{
    if (m_clock() - m_lastSeen >= GiveUpMilliseconds)
        m_timer->stop();
}
