#pragma once

#include <QString>
#include <functional>
#include <memory>

class PageFrame;
class PaneHost;
class QuickMatchIndex;
class Recordset;
class SearchResultPage;
class SearchTextMirror;
class MirrorScan;

// The full search of the dictionary program: looks a typed query up in the dictionary
// record set and shows the matches, grouped and headed, as a list page in the main pane.
// Five modes (standard, quick and full text by the setting "JSMS"; wildcard and multi-word
// chosen by the query), pages of 100 matches while "FYJS" is "TRUE", a progress bar, and a
// stop request (Esc, the link "CANCEL") honoured at every match.
//
// The exact matches of a standard or full-text search (reading or written form equal to the
// query) are looked up in the quick-match table, not walked to: the first page lists all of
// them, wherever they stand in the sort order, and the pages of 100 hold the other matches.
class DictionarySearch
{
public:
    using SettingReader = std::function<QString(const QString &key)>;
    // Lets window events run during a walk; called at every match (with the number of
    // matches so far) and now and then between matches.
    using EventPump = std::function<void(int matches)>;

    DictionarySearch(PaneHost &panes, PageFrame &frame, Recordset &dictRs, SettingReader settings);
    ~DictionarySearch();

    // The body of the list page, with the slot "[@L]".
    void setListTemplate(const QString &html) { m_listTemplate = html; }
    // Replaces the default pump (window events at most every 15 ms).
    void setEventPump(EventPump pump) { m_pump = std::move(pump); }
    // The table that finds the exact matches; the quick match shares its own. Without one the
    // search makes its own.
    void setExactMatchIndex(QuickMatchIndex &index) { m_exactIndex = &index; }

    // Searches `query`; on return it holds the normalised query in display form.
    void SearchDictionary(QString &query);

    // The stop request of Esc and "CANCEL"; cleared at the start of every search.
    void setAbortSearch(bool abort) { m_walk.abortSearch = abort; }
    bool AbortSearch() const { return m_walk.abortSearch; }

    // Ends a running walk because another lookup waits: the walk shows no page and puts
    // back the page it covered.
    void supersede() { m_walk.superseded = true; }
    bool isWalking() const { return m_walk.walking; }

    int ResultStart() const { return m_walk.resultStart; }
    int ResultCount() const { return m_walk.resultCount; }
    const QString &LastQuery() const { return m_walk.lastQuery; }

    // The normalised query and its mode, as the search would take them.
    static QString normalisedQuery(QString query);
    static int modeOf(const QString &normalisedQuery, const QString &jsms);

private:
    // What a result page was made from: the query as typed, the mode setting, the first row
    // of its page and whether it was paged.
    struct PageRecipe {
        QString query;
        QString jsms;
        int start = 0;
        bool paged = false;
    };
    // The page of `recipe` made again, without showing it, without events and without
    // touching the state of the searches the user runs.
    QString remakePage(const PageRecipe &recipe);

    bool paged() const;
    // True when window events ran (a setting may have changed meanwhile).
    bool pump(int matches);
    void listExactMatches(SearchResultPage &page, const SearchTextMirror &texts, const MirrorScan &scan,
                          const QString &query);

    PaneHost &m_panes;
    PageFrame &m_frame;
    Recordset &m_dictRs;
    SettingReader m_settings;
    EventPump m_pump;
    QString m_listTemplate;
    std::unique_ptr<QuickMatchIndex> m_ownIndex;
    QuickMatchIndex *m_exactIndex = nullptr;

    // Where the user's search stands; a page made again works on a state of its own.
    struct WalkState {
        int resultStart = 0;
        int resultCount = 0;
        QString lastQuery;
        int lastMode = -1;
        bool abortSearch = false;
        bool superseded = false;
        bool walking = false;
    };
    WalkState m_walk;
    const PageRecipe *m_remaking = nullptr; // while a page is made again
    QString m_remade;
};
