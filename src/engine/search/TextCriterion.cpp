/*
 * Decides whether a UTF-8 text meets a query, as an equal text, a chain of words or a LIKE
 * pattern. The factory functions choose the kind and prepare folded needles, which matching tries
 * on the raw bytes first. The full pattern is run only where the needles cannot settle the answer.
 * The scan over the whole copy asks here which words or heads it may look for by bytes alone.
 */
#include "TextCriterion.h"

#include "TextComparison.h"

#include <QStringList>

namespace {

bool hasPatternCharacter(QStringView text)
{
    for (const QChar c : text)
        if (c == u'?' || c == u'#' || c == u'[' || c == u'*')
            return true;
    return false;
}

} // namespace

TextCriterion TextCriterion::contains(const QString &query)
{
    TextCriterion c;
    const QString pattern = QLatin1Char('*') + query + QLatin1Char('*');
    c.m_like = LikePattern(pattern);
    c.m_valid = c.m_like.isValid();
    c.m_kind = Kind::Chain;
    // For あ*い the words are あ and い. A word with another wildcard turns the whole query into a
    // pattern match, and the words are dropped because Like reads m_parts as the pattern's fixed
    // head.
    for (const QString &word : query.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        if (hasPatternCharacter(word)) {
            c.m_kind = Kind::Like;
            c.m_parts.clear();
            break;
        }
        c.m_parts.emplace_back(word);
    }
    return c;
}

TextCriterion TextCriterion::like(const QString &pattern)
{
    TextCriterion c;
    c.m_like = LikePattern(pattern);
    c.m_valid = c.m_like.isValid();
    c.m_kind = Kind::Like;
    qsizetype head = 0;
    while (head < pattern.size() && !hasPatternCharacter(QStringView(pattern).mid(head, 1)))
        ++head;
    if (head > 0)
        c.m_parts.emplace_back(QStringView(pattern).left(head));
    qsizetype tail = pattern.size();
    while (tail > head && !hasPatternCharacter(QStringView(pattern).mid(tail - 1, 1)))
        --tail;
    // A "]" may close a bracket list, so only a tail after a plain wildcard is literal.
    const bool tailIsLiteral = tail > head && pattern[tail - 1] != QLatin1Char('[')
        && !QStringView(pattern).mid(tail).contains(QLatin1Char(']'));
    // In あ*い the tail is い. In [*]x the scan stops after the "*" inside the brackets, and the "]"
    // in the remaining "]x" shows that it is not literal.
    if (tailIsLiteral && tail < pattern.size())
        c.m_tail = FoldedNeedle(QStringView(pattern).mid(tail));
    return c;
}

TextCriterion TextCriterion::equals(const QString &text)
{
    TextCriterion c;
    c.m_kind = Kind::Equal;
    c.m_equal = FoldedNeedle(text);
    return c;
}

bool TextCriterion::matches(QByteArrayView utf8) const
{
    switch (m_kind) {
    case Kind::Equal:
        return m_equal.equals(utf8);
    case Kind::Chain: {
        qsizetype pos = 0;
        for (const FoldedNeedle &part : m_parts) {
            // Each search starts where the last hit ended, so words must follow in order without
            // overlapping: あ*い fails on いあ. Taking the earliest hit leaves the most text for later
            // words. With no words at all, every text matches.
            pos = part.findFast(utf8, pos);
            if (pos < 0)
                break;
        }
        if (pos >= 0)
            return true;
        for (const FoldedNeedle &part : m_parts)
            if (part.needsDecoding(utf8))
                return m_like.matches(utf8);
        return false;
    }
    case Kind::Like:
        if (!m_valid)
            return false;
        // Head and tail can only reject. For あ*あ the text あ passes both tests, and the pattern
        // itself has to decide.
        if (!m_parts.empty() && !m_parts.front().startsWithFast(utf8)
            && !m_parts.front().needsDecoding(utf8))
            return false;
        if (!m_tail.isEmpty() && !m_tail.endsWithFast(utf8) && !m_tail.needsDecoding(utf8))
            return false;
        return m_like.matches(utf8);
    }
    return false;
}

// Also true for a chain without words, which the caller treats as matching every row.
bool TextCriterion::isWordChain() const
{
    if (m_kind != Kind::Chain)
        return false;
    for (const FoldedNeedle &word : m_parts)
        if (!word.fastIsExact())
            return false;
    return true;
}

// The pointer leads into this object, so it holds only while the criterion stays alive and
// unchanged. Null sends the caller to a row-by-row walk.
const FoldedNeedle *TextCriterion::exactHead() const
{
    if (m_kind == Kind::Equal)
        return m_equal.fastIsExact() && !m_equal.isEmpty() ? &m_equal : nullptr;
    if (m_kind == Kind::Like && m_valid && !m_parts.empty() && m_parts.front().fastIsExact())
        return &m_parts.front();
    return nullptr;
}
