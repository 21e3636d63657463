#pragma once

#include <QString>

// The rows of one search, in their groups, and the page that lists them.
class SearchResultPage
{
public:
    enum Mode : int { Standard = 0, Quick = 1, FullText = 2, Wildcard = 3, MultiWord = 4 };

    // `query` in store form, as the criteria use it.
    SearchResultPage(int mode, const QString &query);

    // Adds one found record (fields in store form) to its group.
    void addRow(const QString &jiaming, const QString &hanzi, bool hanri);
    int rowCount() const { return m_rows; }
    // A continued page of a standard or full-text search leaves the exact group and its
    // heading out: the first page listed every exact match.
    void setExactGroupShown(bool shown) { m_exactGroupShown = shown; }

    // The page text; `displayQuery` is the query in display form, `stopNote` is empty or
    // the note that the walk was stopped.
    QString pageText(const QString &displayQuery, const QString &stopNote) const;

    // The line "[日中]reading[written]" linked to the entry, as every result list shows it.
    static QString rowLine(const QString &jiaming, const QString &hanzi, bool hanri,
                           const QString &highlight);

private:
    int groupOf(const QString &jiaming, const QString &hanzi) const;

    int m_mode;
    QString m_query;
    QString m_groups[3];
    int m_rows = 0;
    bool m_exactGroupShown = true;
};
