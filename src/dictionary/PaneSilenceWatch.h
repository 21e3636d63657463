#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Says when a pane has stayed silent for a bound of time in which the thread was free to hear
// it. It counts in ticks of a tenth of the bound: a tick that comes far later than that
// means the thread was held (the program's own long call, or the machine stopped it), and
// answers the pane sent meanwhile are still waiting to be read, so such a gap counts as two
// ticks, not as the pane's silence. start() counts afresh (a pane that answers is not stuck).
class PaneSilenceWatch : public QObject
{
    Q_OBJECT
public:
    explicit PaneSilenceWatch(QObject *parent = nullptr);

    void setBound(int milliseconds);
    void start();
    void stop();
    bool isActive() const { return m_tick.isActive(); }

Q_SIGNALS:
    void silentTooLong();

private:
    void tick();

    QTimer m_tick;
    QElapsedTimer m_sinceTick;
    qint64 m_silentMs = 0;
    int m_boundMs = 5000;
};
