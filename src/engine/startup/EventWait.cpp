#include "EventWait.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

bool WaitForEvents(const std::function<bool()> &done, int boundMs)
{
    if (done())
        return true;
    QEventLoop loop;
    // The dispatcher says when the thread has handled what came and would sleep: every change
    // the wait is for has happened by then (an event, a queued call, a signal of another
    // thread), so nothing has to look again at a time of its own.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     [&] {
                         if (done())
                             loop.quit();
                     });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (boundMs >= 0)
        bound.start(boundMs);
    // Ends at once, without waiting, when the thread's loops have been told to end.
    loop.exec();
    return done();
}
