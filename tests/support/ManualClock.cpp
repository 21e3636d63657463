/*
 * Simulated time for repeat timers: the factory registers each timer with its clock, and advance()
 * steps from one due time to the next, firing as it goes.
 */
#include "ManualClock.h"

RepeatTimerFactory ManualClock::factory()
{
    // The lambda holds the clock's address, so the clock must outlive it.
    return [this](QObject *parent) -> RepeatTimer * {
        auto *timer = new ManualTimer(this, parent);
        m_timers.append(timer);
        return timer;
    };
}

void ManualClock::advance(int milliseconds)
{
    const qint64 target = m_now + milliseconds;
    for (;;) {
        ManualTimer *next = nullptr;
        // Deleted timers read as null here; on equal due times the timer made first wins.
        for (const QPointer<ManualTimer> &timer : std::as_const(m_timers))
            if (timer && timer->isActive() && timer->due() <= target
                && (!next || timer->due() < next->due()))
                next = timer;
        if (!next)
            break;
        // Set before firing, so re-arming counts from the due time: interval 100 started at 0,
        // advance(250) fires at 100 and 200, then is due at 300.
        m_now = next->due();
        next->fire();
    }
    m_now = target;
}

ManualTimer::ManualTimer(ManualClock *clock, QObject *parent)
    : RepeatTimer(parent)
    , m_clock(clock)
{
}

void ManualTimer::start()
{
    m_active = true;
    m_due = m_clock->now() + m_interval;
}

void ManualTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (m_active)
        m_due = m_clock->now() + milliseconds;
}

void ManualTimer::fire()
{
    m_due = m_clock->now() + m_interval;
    Q_EMIT timeout();
}
