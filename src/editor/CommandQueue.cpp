#include "CommandQueue.h"

#include <memory>

namespace {
constexpr int Unmerged = -1;
}

CommandQueue::CommandQueue(QObject *parent)
    : QObject(parent)
{
}

void CommandQueue::push(Command command)
{
    pushMerging(Unmerged, std::move(command));
}

void CommandQueue::pushMerging(int kind, Command command)
{
    if (kind != Unmerged && !m_waiting.isEmpty() && m_waiting.last().kind == kind)
        m_waiting.last().command = std::move(command);
    else
        m_waiting.enqueue({kind, std::move(command)});
    runNext();
}

void CommandQueue::runNext()
{
    // Commands that finish at once run in this loop; one that waits resumes the loop from
    // its `done`, so the stack never grows with the queue.
    while (!m_running && !m_waiting.isEmpty()) {
        Entry entry = m_waiting.dequeue();
        m_running = true;
        auto inside = std::make_shared<bool>(true);
        auto finished = std::make_shared<bool>(false);
        entry.command([this, inside, finished] {
            if (*finished)
                return; // a command says it is done once
            *finished = true;
            m_running = false;
            if (!*inside)
                runNext();
        });
        *inside = false;
    }
    if (!m_running && m_waiting.isEmpty())
        Q_EMIT idle();
}
