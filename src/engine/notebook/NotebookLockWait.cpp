#include "NotebookLockWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

// Sleeps `ms` while the thread's events run; false when the sleep was cut short because the
// application is ending, which ends the wait too.
bool sleepServingEvents(int ms)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(ms)); // no event loop to serve
        return true;
    }
    QEventLoop loop;
    bool slept = false;
    QTimer::singleShot(ms, &loop, [&] {
        slept = true;
        loop.quit();
    });
    loop.exec();
    return slept;
}

} // namespace

int NotebookLockWait::pauseAfter(int calls)
{
    static constexpr int Pauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50};
    return Pauses[std::min<int>(calls, int(std::size(Pauses)) - 1)];
}

bool NotebookLockWait::operator()(int calls)
{
    if (calls == 0 || !m_waited.isValid())
        m_waited.start();
    const qint64 left = BoundMs - m_waited.elapsed();
    if (left <= 0)
        return false;
    return sleepServingEvents(int(std::min<qint64>(left, pauseAfter(calls))));
}
