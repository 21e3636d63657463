/*
 * Runs one lookup at a time; a nested call only leaves its lookup waiting, replacing an earlier
 * one, for the outer call's loop.
 */
#include "LookupRunner.h"

#include "DictionarySearch.h"

LookupRunner::LookupRunner(DictionarySearch &search)
    : m_search(search)
{
}

void LookupRunner::run(std::function<void()> lookup)
{
    if (!lookup)
        return;
    if (m_running) {
        m_pending = std::move(lookup);
        if (m_search.isWalking())
            m_search.supersede();
        return;
    }
    m_running = true;
    lookup();
    while (m_pending) {
        std::function<void()> next = std::move(m_pending);
        // A moved-from std::function has an unspecified state, so the loop test needs this.
        m_pending = nullptr;
        next();
    }
    m_running = false;
}
