#pragma once

#include "RepeatTimer.h"

#include <QList>
#include <QPointer>

class ManualTimer;

// A clock that only moves when a test says so; the timers it makes fire in time order as
// the clock is advanced, so auto-repeat can be tested without waiting.
class ManualClock
{
public:
    RepeatTimerFactory factory();
    qint64 now() const { return m_now; }
    void advance(int milliseconds);

private:
    qint64 m_now = 0;
    QList<QPointer<ManualTimer>> m_timers;
};

class ManualTimer : public RepeatTimer
{
    Q_OBJECT
public:
    ManualTimer(ManualClock *clock, QObject *parent);

    void start() override;
    void stop() override { m_active = false; }
    void setInterval(int milliseconds) override;
    int interval() const override { return m_interval; }
    bool isActive() const override { return m_active; }

    qint64 due() const { return m_due; }
    void fire();

private:
    ManualClock *m_clock;
    int m_interval = 0;
    bool m_active = false;
    qint64 m_due = 0;
};
