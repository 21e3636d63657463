#pragma once

#include <QString>

// The HTML of the notebook page: one row per key (a delete link, a spacer and the entry
// link, one paragraph) and the page around the rows. A row is made from its key alone, so
// the same key always gives the same text: that is how a row is found again on the shown page.
namespace NotebookRows {

// The row of `key` as stored. The entry link carries reading and written form as the key
// holds them (store form, link-escaped), so the entry view finds the record; the text shows
// them in display form with the link escaping undone. Links are attribute-escaped.
QString row(const QString &key);

// The list text of the page: heading, the abort note (empty unless the build was stopped),
// a rule, then the rows.
QString page(const QString &abortNote, const QString &rows);

// What the page shows while it is being built.
QString loadingText();

// The note of a build that was stopped.
QString abortNote();

// Removes every row of `key` from `html`; the number of rows removed.
int removeRow(QString &html, const QString &key);

} // namespace NotebookRows
