/*
 * Stamps and queues each arrival, then matches the heads of both queues, so at most one queue
 * keeps entries waiting.
 */
#include "ContextMenuGate.h"

#include <QTimer>

namespace {

constexpr int PartnerWaitMs = 1000;

template<typename Queue>
void dropOlderThan(Queue &queue, int ms)
{
    // Entries stand in order of age, so the first young head ends the search.
    while (!queue.isEmpty() && queue.head().age.elapsed() > ms)
        queue.dequeue();
}

} // namespace

void ContextMenuGate::addVerdict(bool allowBrowserMenu)
{
    QElapsedTimer age;
    age.start();
    m_verdicts.enqueue({allowBrowserMenu, age});
    pair();
}

void ContextMenuGate::addRequest(const QPoint &globalPosition)
{
    QElapsedTimer age;
    age.start();
    m_requests.enqueue({globalPosition, age});
    pair();
}

void ContextMenuGate::clear()
{
    m_verdicts.clear();
    m_requests.clear();
}

void ContextMenuGate::pair()
{
    // Before pairing, or a leftover verdict would take a later click's request.
    dropStale();
    while (!m_verdicts.isEmpty() && !m_requests.isEmpty()) {
        const bool allow = m_verdicts.dequeue().value;
        const QPoint position = m_requests.dequeue().value;
        if (allow)
            Q_EMIT showBrowserMenu(position);
    }
    // The extra 50 ms gets past the strict comparison: at 1000 ms exactly, an entry would stay.
    if (!m_verdicts.isEmpty() || !m_requests.isEmpty())
        QTimer::singleShot(PartnerWaitMs + 50, this, &ContextMenuGate::dropStale);
}

void ContextMenuGate::dropStale()
{
    dropOlderThan(m_verdicts, PartnerWaitMs);
    dropOlderThan(m_requests, PartnerWaitMs);
}
