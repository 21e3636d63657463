#pragma once

#include "InstallerWindows.h"
#include "RepeatTimer.h"

#include <QObject>
#include <QString>
#include <functional>

// After the first menu entry starts, the watch waits for the installer's main window (class
// "InstItClass") and keeps it always on top, 800 × 580, centred on the screen, until the
// installer's inner page shows at (300, 200) of it; the page is then centred in the window and
// the watch ends. It also ends after two minutes without an installer window. Only the three
// editions have such an installer; for any other edition code the watch only waits.
class InstallerWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickMilliseconds = 50;
    static constexpr qint64 GiveUpMilliseconds = 120 * 1000;
    static constexpr char InstallerClass[] = "InstItClass";
    static constexpr QSize InstallerSize{800, 580};
    static constexpr int CentringHeight = 600; // the window is centred as if this high
    static constexpr QPoint PageProbe{300, 200};

    // `timers` empty: real timers. `clock` gives milliseconds; empty: a monotonic clock.
    InstallerWatch(InstallerWindows &windows, RepeatTimerFactory timers = {},
                   std::function<qint64()> clock = {}, QObject *parent = nullptr);

    // Starts the watch anew for the edition `editionCode`.
    void start(const QString &editionCode);
    bool isRunning() const;

    // One tick of the watch.
    void WatchInstaller();

private:
    void PlaceInstallerWindow();
    void CenterInstallerChild(InstallerWindows::Window installer);
    void giveUpWhenDue();

    InstallerWindows &m_windows;
    RepeatTimer *m_timer;
    std::function<qint64()> m_clock;
    QString m_editionCode;
    qint64 m_lastSeen = 0;
};
