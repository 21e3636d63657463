#pragma once

#include "search/QuickMatchIndex.h"

#include <QString>

class EntryView;
class PageFrame;
class Recordset;

// The look-up while typing: the window's quick-match timer hands over the text of the search
// box once it has rested; the first entry (in the record set's order) whose written form or
// reading equals the text is shown as an entry page under a notice whose link runs the full
// search. When nothing equals the text, nothing changes.
class QuickMatch
{
public:
    QuickMatch(PageFrame &frame, EntryView &entryView, Recordset &dictRs, const QString &sysFolder);

    // The body of the entry page, with the slot "[@TXT]".
    void setEntryTemplate(const QString &html) { m_entryTemplate = html; }

    // Looks `text` up (typed, in display form) and shows the entry; false when nothing
    // matched and the page was left alone.
    bool match(const QString &text);

    // The lookup table over the dictionary record set (start-up may fill it at once; code
    // that reloads the record set invalidates it).
    QuickMatchIndex &index() { return m_index; }

    // The entry text of the record at `position`: notice, head, category, senses and extra
    // material.
    QString entryText(int position) const;

private:
    PageFrame &m_frame;
    EntryView &m_entryView;
    Recordset &m_dictRs;
    QString m_sysFolder;
    QString m_entryTemplate;
    QuickMatchIndex m_index;
};
