/*
 * Lets the calling thread's pending events run, throttled by a timer of its own.
 */
#include "WindowEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace WindowEvents {

namespace {
constexpr int PumpIntervalMs = 15;
}

bool pumpThrottled()
{
    thread_local QElapsedTimer sinceLast;
    if (sinceLast.isValid() && sinceLast.elapsed() < PumpIntervalMs)
        return false;
    QCoreApplication::processEvents();
    // Restarted afterwards, so time spent in handlers does not count.
    sinceLast.restart();
    return true;
}

} // namespace WindowEvents
