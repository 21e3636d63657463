#pragma once

#include <QString>
#include <functional>

class DictionarySearch;
class LinkDispatcher;
class LookupRunner;
class PageFrame;
class PaneHost;
class Recordset;

// The appendix's entry lists: every entry whose categories (`fenlei`) hold a category as
// plain text, as links to the entries, under a heading with a link back to the category
// page. The list is built by walking the dictionary record set; Esc and "CANCEL" (the stop
// request of the search) stop it and leave the rows found so far with a note.
class AppendixList
{
public:
    AppendixList(PaneHost &panes, PageFrame &frame, Recordset &dictRs, DictionarySearch &search);

    // The body of the list page, with the slot "[@L]".
    void setListTemplate(const QString &html) { m_listTemplate = html; }
    // Lists are then built one lookup at a time with the program's other lookups: one asked
    // for while another lookup runs is built after it, and a list being built stops, putting
    // back the page it covered, when another lookup is asked for.
    void setLookupRunner(LookupRunner &runner) { m_runner = &runner; }
    // Replaces the default event pump (window events at most every 15 ms).
    void setEventPump(std::function<void()> pump) { m_pump = std::move(pump); }

    // Lists the entries of `category`, which becomes its store form. An empty category does
    // nothing.
    void ShowAppendixList(QString &category);

private:
    void build(const QString &category);

    PaneHost &m_panes;
    PageFrame &m_frame;
    Recordset &m_dictRs;
    DictionarySearch &m_search;
    LookupRunner *m_runner = nullptr;
    std::function<void()> m_pump;
    QString m_listTemplate;
};

// Adds the link word of the appendix lists: prefix "JS-" followed by a category.
void registerAppendixCommands(LinkDispatcher &dispatcher, AppendixList &appendix);
