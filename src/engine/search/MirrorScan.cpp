#include "MirrorScan.h"

#include "SearchResultPage.h"
#include "SearchTextMirror.h"

namespace {

// The parts that a standard search looks in are the first three of every row.
constexpr int StandardParts = SearchTextMirror::Jieshi + 1;

} // namespace

MirrorScan::MirrorScan(int mode, const QString &query)
    : m_mode(mode)
{
    switch (mode) {
    case SearchResultPage::Quick:
        m_criterion = TextCriterion::equals(query);
        m_head = m_criterion.exactHead();
        break;
    case SearchResultPage::Wildcard:
        m_criterion = TextCriterion::like(query);
        m_head = m_criterion.exactHead();
        break;
    case SearchResultPage::Standard:
        m_criterion = TextCriterion::contains(query);
        m_wholeCopy = m_criterion.isWordChain() && m_criterion.words().size() == 1;
        break;
    default:
        m_criterion = TextCriterion::contains(query);
        m_wholeCopy = m_criterion.isWordChain();
        break;
    }
    // A row holding the chain holds its longest word: the rarest place to start from.
    for (const FoldedNeedle &word : m_criterion.words())
        if (!m_anchor || word.byteLength() > m_anchor->byteLength())
            m_anchor = &word;
}

bool MirrorScan::rowMatches(const SearchTextMirror &texts, int row) const
{
    switch (m_mode) {
    case SearchResultPage::Standard:
        return m_criterion.matches(texts.part(row, SearchTextMirror::Hanzi))
            || m_criterion.matches(texts.part(row, SearchTextMirror::Jiaming))
            || m_criterion.matches(texts.part(row, SearchTextMirror::Jieshi));
    case SearchResultPage::FullText:
    case SearchResultPage::MultiWord:
        // The fields joined with nothing between them: a match may cross a border.
        return m_criterion.matches(texts.joined(row));
    default:
        return m_criterion.matches(texts.part(row, SearchTextMirror::Hanzi))
            || m_criterion.matches(texts.part(row, SearchTextMirror::Jiaming));
    }
}

int MirrorScan::next(const SearchTextMirror &texts, int from, int limit) const
{
    if (!isValid())
        return -1;
    if (m_wholeCopy)
        return nextInWholeCopy(texts, from, limit);
    if (m_head)
        return nextByHead(texts, from, limit);
    for (int row = from; row < limit; ++row)
        if (rowMatches(texts, row))
            return row;
    return -1;
}

int MirrorScan::nextInWholeCopy(const SearchTextMirror &texts, int from, int limit) const
{
    if (!m_anchor)
        return from < limit ? from : -1; // "*" alone: every row
    const FoldedNeedle &anchor = *m_anchor;
    const QByteArrayView upToLimit = texts.all().first(texts.rowStart(limit));
    qsizetype pos = texts.rowStart(from);
    int row = from;
    while (row < limit) {
        const qsizetype hitEnd = anchor.findFast(upToLimit, pos);
        if (hitEnd < 0)
            return -1;
        const qsizetype hit = hitEnd - anchor.byteLength();
        while (row + 1 < limit && texts.rowStart(row + 1) <= hit)
            ++row;
        const qsizetype rowStart = texts.rowStart(row);
        const qsizetype at = hit - rowStart;
        if (m_mode == SearchResultPage::Standard) {
            if (at >= texts.partStart(row, StandardParts)) {
                pos = texts.rowStart(++row); // the rest of the row is not looked in
                continue;
            }
            int part = 0;
            while (texts.partStart(row, part + 1) <= at)
                ++part;
            if (hitEnd - rowStart <= texts.partStart(row, part + 1))
                return row;
            pos = hit + 1; // crosses into the next field
            continue;
        }
        // Full text: the row's joined text holds the anchor word; now all words in order.
        if (hitEnd - rowStart > texts.partStart(row, SearchTextMirror::PartCount)) {
            pos = hit + 1; // crosses into the next row
            continue;
        }
        if (m_criterion.matches(texts.joined(row)))
            return row;
        pos = texts.rowStart(++row);
    }
    return -1;
}

int MirrorScan::nextByHead(const SearchTextMirror &texts, int from, int limit) const
{
    // A matching row has the head at the start of its written form or of its reading.
    const FoldedNeedle &head = *m_head;
    const QByteArrayView upToLimit = texts.all().first(texts.rowStart(limit));
    qsizetype pos = texts.rowStart(from);
    int row = from;
    while (row < limit) {
        const qsizetype hitEnd = head.findFast(upToLimit, pos);
        if (hitEnd < 0)
            return -1;
        const qsizetype hit = hitEnd - head.byteLength();
        while (row + 1 < limit && texts.rowStart(row + 1) <= hit)
            ++row;
        const qsizetype at = hit - texts.rowStart(row);
        const qsizetype readingStart = texts.partStart(row, SearchTextMirror::Jiaming);
        if ((at == 0 || at == readingStart) && rowMatches(texts, row))
            return row;
        // The only place left in this row is the start of its reading.
        if (at < readingStart)
            pos = texts.rowStart(row) + readingStart;
        else
            pos = texts.rowStart(++row);
    }
    return -1;
}
