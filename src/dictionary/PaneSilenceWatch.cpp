/*
 * Adds up the time between timer ticks, capping each gap, and emits silentTooLong() once the sum
 * reaches the bound.
 */
#include "PaneSilenceWatch.h"

#include <algorithm>

namespace {
constexpr int TicksPerBound = 10;
constexpr int LongestTickCounted = 2; // in ticks
} // namespace

PaneSilenceWatch::PaneSilenceWatch(QObject *parent)
    : QObject(parent)
{
    connect(&m_tick, &QTimer::timeout, this, &PaneSilenceWatch::tick);
    setBound(m_boundMs);
}

void PaneSilenceWatch::setBound(int milliseconds)
{
    m_boundMs = milliseconds;
    m_tick.setInterval(std::max(1, milliseconds / TicksPerBound));
}

void PaneSilenceWatch::start()
{
    m_silentMs = 0;
    m_sinceTick.start();
    m_tick.start();
}

void PaneSilenceWatch::stop()
{
    m_tick.stop();
}

void PaneSilenceWatch::tick()
{
    const qint64 gap = m_sinceTick.restart();
    // With the default bound of 5000 the interval is 500, so a gap of 3000 adds 1000.
    m_silentMs += std::min<qint64>(gap, qint64(LongestTickCounted) * m_tick.interval());
    if (m_silentMs < m_boundMs)
        return;
    // Stopped before the signal, so a slot may call start() again.
    m_tick.stop();
    Q_EMIT silentTooLong();
}
