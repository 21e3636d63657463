/*
 * Queues actions until open(), then runs them directly.
 */
#include "DictionaryReadyGate.h"

void DictionaryReadyGate::run(std::function<void()> action)
{
    if (!action)
        return;
    if (m_open)
        action();
    else
        m_waiting.push_back(std::move(action));
}

void DictionaryReadyGate::open()
{
    m_open = true;
    std::vector<std::function<void()>> waiting;
    // Emptied before the loop, so a nested open() repeats no action.
    waiting.swap(m_waiting);
    for (const std::function<void()> &action : waiting)
        action();
}
