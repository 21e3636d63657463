/*
 * Compares successive ticks of the typed text to decide when a match is due.
 */
#include "QuickMatchDebounce.h"

std::optional<QString> QuickMatchDebounce::tick(const QString &typed)
{
    if (m_holds > 0)
        return std::nullopt;
    if (typed != m_typedText) {
        // A change restarts the wait: "ab" gives nothing, then "ab", then nothing again.
        m_typedText = typed;
        return std::nullopt;
    }
    if (typed.isEmpty() || typed == m_matchedText)
        return std::nullopt;
    m_matchedText = typed;
    return typed;
}

void QuickMatchDebounce::release(const QString &lookedUp)
{
    if (m_holds > 0)
        --m_holds;
    m_typedText = lookedUp;
    m_matchedText = lookedUp;
}
