#pragma once

#include "TextCriterion.h"

#include <QString>

class SearchTextMirror;

// The criteria of one search mode, looked for in the mirrored texts of the dictionary.
// Plain words (no pattern characters) are looked for through the whole copy at once, the
// way a text search tool reads a file, and each place found is mapped to its row; every
// other criterion is tried row by row.
class MirrorScan
{
public:
    // `mode` as the search numbers it (0 standard ... 4 multi-word), `query` in store form
    // as normalised (multi-word queries hold "*" between their words).
    MirrorScan(int mode, const QString &query);

    // False when the pattern is malformed: nothing matches then.
    bool isValid() const { return m_criterion.isValid(); }

    // The first row in [from, limit) that meets the criteria, or -1.
    int next(const SearchTextMirror &texts, int from, int limit) const;

    // Whether one row meets the criteria.
    bool rowMatches(const SearchTextMirror &texts, int row) const;

private:
    int nextInWholeCopy(const SearchTextMirror &texts, int from, int limit) const;
    int nextByHead(const SearchTextMirror &texts, int from, int limit) const;

    int m_mode;
    TextCriterion m_criterion;
    bool m_wholeCopy = false; // words looked for through the whole copy at once
    const FoldedNeedle *m_anchor = nullptr; // the word looked for first (the longest)
    const FoldedNeedle *m_head = nullptr;   // wildcard and quick: what a field must start with
};
