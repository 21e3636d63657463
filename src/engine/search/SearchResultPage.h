#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The rows of one search, in their groups, and the page that lists them.
class SearchResultPage
{
public:
    enum Mode : int { Standard = 0, Quick = 1, FullText = 2, Wildcard = 3, MultiWord = 4 };

    // `query` in store form, as the criteria use it.
    SearchResultPage(int mode, const QString &query);

    // Adds one found record to its group: its reading and written form as stored (UTF-8).
    void addRow(QByteArrayView jiaming, QByteArrayView hanzi, bool hanri);
    int rowCount() const { return m_rows; }
    // The characters of every row so far.
    qsizetype rowsSize() const { return m_groups[0].size() + m_groups[1].size() + m_groups[2].size(); }
    // A continued page of a standard or full-text search leaves the exact group and its
    // heading out: the first page listed every exact match.
    void setExactGroupShown(bool shown) { m_exactGroupShown = shown; }

    // Appends the page text to `page`; `displayQuery` is the query in display form,
    // `stopNote` is empty or the note that the walk was stopped.
    void appendPageText(QString &page, const QString &displayQuery, const QString &stopNote) const;
    QString pageText(const QString &displayQuery, const QString &stopNote) const;

private:
    int groupOf(QByteArrayView jiaming, QByteArrayView hanzi);

    int m_mode;
    QString m_query;
    QByteArray m_queryUtf8;
    QString m_groups[3];
    // Reused for every row, so a list of many thousand rows makes no strings of its own.
    QString m_jiaming;
    QString m_hanzi;
    int m_rows = 0;
    bool m_exactGroupShown = true;
};
