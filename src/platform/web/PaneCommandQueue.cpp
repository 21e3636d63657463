/*
 * Turns queued commands and questions into script calls on the page, strictly from the head of
 * m_waiting. Adding an entry only posts a flush; the flush sends until the queue is empty or an
 * unreleased gate is at the head, and open() or release() sets it going again. Neighbouring writes
 * share one call, while each question has its own. Answers come back through the event loop and
 * are compared with m_generation, which close() advances, to tell whether their document is still
 * the current one.
 */
#include "PaneCommandQueue.h"

#include <QJsonDocument>
#include <QPointer>
#include <QWebEnginePage>

#include <algorithm>

PaneCommandQueue::PaneCommandQueue(QWebEnginePage *page, quint32 worldId, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_worldId(worldId)
{
}

qint64 PaneCommandQueue::write(const QString &name, const QVariantList &args)
{
    const qint64 seq = m_nextSeq++;
    QJsonArray command{double(seq), name};
    for (const QVariant &arg : args)
        command.append(QJsonValue::fromVariant(arg));
    m_waiting.enqueue({Entry::Write, command, {}, {}});
    scheduleFlush();
    return seq;
}

qint64 PaneCommandQueue::writeAlone(const QString &name, const QVariantList &args)
{
    const qint64 seq = write(name, args);
    // The last entry is still the one just queued, because write() only schedules a flush and
    // sends nothing itself.
    m_waiting.last().alone = true;
    return seq;
}

void PaneCommandQueue::writeUnnumbered(const QString &name, const QVariantList &args)
{
    // Real numbers start at 1, so 0 marks the command as unnumbered, and lastSeq() does not move.
    QJsonArray command{0, name};
    for (const QVariant &arg : args)
        command.append(QJsonValue::fromVariant(arg));
    m_waiting.enqueue({Entry::Write, command, {}, {}});
    scheduleFlush();
}

void PaneCommandQueue::ask(const QString &name, const QVariantList &args,
                           std::function<void(const QVariant &)> answer)
{
    QJsonArray question{name};
    for (const QVariant &arg : args)
        question.append(QJsonValue::fromVariant(arg));
    const QString expression = QStringLiteral("window.__yomiraPane ? window.__yomiraPane.ask(")
        + QString::fromUtf8(QJsonDocument(question).toJson(QJsonDocument::Compact))
        + QStringLiteral(") : null");
    m_waiting.enqueue({Entry::Question, {}, expression, std::move(answer)});
    scheduleFlush();
}

int PaneCommandQueue::hold()
{
    const int gate = m_nextGate++;
    Entry entry{Entry::Gate, {}, {}, {}};
    entry.gate = gate;
    m_waiting.enqueue(entry);
    return gate;
}

void PaneCommandQueue::release(int gate)
{
    // The gate is only marked here, wherever it stands; flush() removes it at the head. With gates
    // 1 and 2 held, releasing 2 first lets nothing past gate 1.
    for (Entry &entry : m_waiting) {
        if (entry.kind == Entry::Gate && entry.gate == gate) {
            entry.released = true;
            scheduleFlush();
            return;
        }
    }
}

void PaneCommandQueue::open()
{
    m_open = true;
    scheduleFlush();
}

void PaneCommandQueue::close()
{
    // What was queued for the old document still goes to it; writes for a document that
    // never became ready go nowhere (the next document starts from its own page file).
    flush();
    // The flush stops at a held gate, so writes behind it are dropped here. Questions and gates
    // stay queued and take their turn after the next open().
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [](const Entry &entry) { return entry.kind == Entry::Write; }),
                    m_waiting.end());
    m_open = false;
    // Answers still under way carry the old generation, so they no longer count as outstanding and
    // the counter can restart at 0.
    ++m_generation;
    m_outstanding = 0;
}

void PaneCommandQueue::scheduleFlush()
{
    if (m_flushScheduled || !m_open)
        return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &PaneCommandQueue::flush, Qt::QueuedConnection);
}

void PaneCommandQueue::flush()
{
    m_flushScheduled = false;
    while (m_open && !m_waiting.isEmpty()) {
        Entry &next = m_waiting.head();
        switch (next.kind) {
        case Entry::Write:
            sendBatch();
            break;
        case Entry::Question: {
            // Taken out before sending, so the entry is gone from the queue and its answer
            // function can be moved into the callback.
            Entry question = m_waiting.dequeue();
            // A question still gets its answer when the document changed meanwhile.
            send(question.expression, [answer = std::move(question.answer)](const QVariant &value, bool) {
                answer(value);
            });
            break;
        }
        case Entry::Gate:
            // Everything behind the gate stays queued; release() schedules the flush that
            // continues from here.
            if (!next.released)
                return;
            m_waiting.dequeue();
            break;
        }
    }
}

void PaneCommandQueue::sendBatch()
{
    QJsonArray batch;
    while (!m_waiting.isEmpty() && m_waiting.head().kind == Entry::Write) {
        // A write marked alone neither joins a started batch nor lets others follow it. Writes 1,
        // 2, 3 (alone) and 4 go out as [1, 2], [3] and [4], since flush() calls this again for the
        // rest.
        if (m_waiting.head().alone && !batch.isEmpty())
            break;
        const bool alone = m_waiting.head().alone;
        batch.append(m_waiting.dequeue().command);
        if (alone)
            break;
    }
    const QString script = QStringLiteral("window.__yomiraPane ? window.__yomiraPane.apply(")
        + QString::fromUtf8(QJsonDocument(batch).toJson(QJsonDocument::Compact))
        + QStringLiteral(") : null");
    send(script, [this](const QVariant &state, bool sameDocument) {
        if (sameDocument && state.isValid())
            Q_EMIT batchApplied(state.toMap());
    });
}

void PaneCommandQueue::send(const QString &script, std::function<void(const QVariant &, bool)> onAnswer)
{
    ++m_outstanding;
    const int generation = m_generation;
    // The queue may be destroyed before the page answers, so both the callback and the posted call
    // check this pointer first.
    QPointer<PaneCommandQueue> self(this);
    m_page->runJavaScript(script, m_worldId,
                          [self, generation, onAnswer = std::move(onAnswer)](const QVariant &value) {
        if (!self)
            return;
        // Inside the web engine's callback: only post the answer.
        QMetaObject::invokeMethod(self, [self, generation, onAnswer, value] {
            if (!self)
                return;
            const bool sameDocument = generation == self->m_generation;
            // Counted down before onAnswer runs, so a receiver of batchApplied already sees this
            // answer in isSynced(). An answer from an older generation must not count: close() has
            // already zeroed the counter, which would go negative.
            if (sameDocument)
                --self->m_outstanding;
            onAnswer(value, sameDocument);
        }, Qt::QueuedConnection);
    });
}
