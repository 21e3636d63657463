#include "QuickMatchDebounce.h"

std::optional<QString> QuickMatchDebounce::tick(const QString &typed)
{
    if (typed != m_typedText) {
        m_typedText = typed;
        return std::nullopt;
    }
    if (typed.isEmpty() || typed == m_matchedText)
        return std::nullopt;
    m_matchedText = typed;
    return typed;
}
