/*
 * Collects space-separated words in a set, whose iteration order is arbitrary, so sorted() copies
 * and sorts them.
 */
#include "CategoryTokens.h"

#include <algorithm>

void CategoryTokens::addValue(QStringView fenlei)
{
    for (QStringView token : fenlei.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts))
        m_tokens.insert(token.toString());
}

QStringList CategoryTokens::sorted() const
{
    QStringList tokens(m_tokens.cbegin(), m_tokens.cend());
    std::sort(tokens.begin(), tokens.end());
    return tokens;
}
