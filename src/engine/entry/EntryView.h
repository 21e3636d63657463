#pragma once

#include <QString>

class PageFrame;
class PaneHost;
class Recordset;

// The entry page: every record of the dictionary record set with one reading and written
// form, under one head, with the searched word marked; previous and next entry in the
// record set's order; the notebook key of the entry shown.
class EntryView
{
public:
    enum Direction : int { ByKey = 0, Previous = 1, Next = 2 };

    EntryView(PaneHost &panes, PageFrame &frame, Recordset &dictRs, const QString &sysFolder);

    // The body of the entry page, with the slot "[@TXT]".
    void setEntryTemplate(const QString &html) { m_entryTemplate = html; }

    // `key` is an entry key (reading "%" written form, link-escaped); `highlight` the word to
    // mark (store form, as result links carry it). For Previous and Next both are ignored.
    void ShowEntry(QString key, const QString &highlight, int direction);

    // The position of the last record shown; the start of previous and next.
    int EntryRecordPos() const { return m_entryRecordPos; }
    void setEntryRecordPos(int position) { m_entryRecordPos = position; }

    // The page body for reading `r` and written form `w` (both store form), or an empty
    // text when no record has them. `lastHanri` and `lastPosition` describe the last record.
    QString renderEntry(const QString &r, const QString &w, bool *lastHanri, int *lastPosition) const;

private:
    bool neighbourPair(int direction, QString &r, QString &w) const;

    PaneHost &m_panes;
    PageFrame &m_frame;
    Recordset &m_dictRs;
    QString m_sysFolder;
    QString m_entryTemplate;
    int m_entryRecordPos = 0;
};
