#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

// What the benchmarks with windows share: no display needed, and waiting with the event
// loop running.
namespace BenchEvents {

// Windows and web panes without a display, as the tests run them. Call before the application
// is made.
inline void useOffscreenDisplay()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
}

// Runs the event loop until `done` holds (true) or `ms` have passed (false).
template<typename Predicate>
bool runUntil(Predicate done, int ms = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

} // namespace BenchEvents
