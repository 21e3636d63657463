#pragma once

#include "NotebookTable.h"

#include <QString>
#include <functional>

class DictionarySearch;
class NotebookConnection;
class PageFrame;
class PaneHost;

// The notebook: the user's list of entries to learn, one `NotebookKey` per row of the table
// `tnewword` (field `newword`) in the notebook database, which the drill reads and writes too.
// Asks before adding and deleting, adds, deletes, imports one key, and builds the notebook
// page in the main pane. Keys are looked up by whole-text equality under the database's text
// comparison. A key that is empty or malformed (no "%", or a "|" before the first "%") is
// never stored.
//
// The drill changes the same file at any time: every question, addition and deletion acts on
// the file as it is at that moment, by key (NotebookTable), and a notebook page shown is made
// again from the file after each change, so what it lists is what the file holds. A notebook
// that could not be opened (another program held it) is opened when it is next used.
class Notebook
{
public:
    // Lets window events run during the page build, so Esc and "CANCEL" get through.
    using EventPump = std::function<void()>;
    enum class ImportResult { Added, Present, Refused, Failed };

    // `notebook` is the program's connection to the notebook file (opened at start-up, its
    // record set opened again by every page build); `search` owns the stop request
    // (`AbortSearch`).
    Notebook(PaneHost &panes, PageFrame &frame, DictionarySearch &search, NotebookConnection &notebook);

    // The body of the list page, with the slot "[@L]".
    void setListTemplate(const QString &html) { m_listTemplate = html; }
    // Replaces the default pump (window events at most every 15 ms).
    void setEventPump(EventPump pump) { m_pump = std::move(pump); }

    // Whether the file holds `key` now.
    bool contains(const QString &key);
    // Opens the notebook unless it is open; when it cannot be opened, a message page says why.
    bool openOrSay();

    void AskAddToNotebook(const QString &key);
    void AddToNotebook(const QString &key);
    void AskDeleteFromNotebook(const QString &key);
    void DeleteFromNotebook(const QString &key);
    void ShowNotebook();

    // Adds one imported key when missing and appends its row to the page shown.
    ImportResult ImportNotebookEntry(const QString &key);
    // The same without touching the page: the row of an added key is appended to `rows`, so an
    // import of many keys changes the page once (appendToShownPage).
    ImportResult importKey(const QString &key, QString &rows);
    // Rows go at the end of the list of a list page, else at the very end of the page.
    void appendToShownPage(const QString &rows);

    // Why the last write failed (SQLite's words, not shown to the user).
    QString lastError() const { return m_table.lastError(); }

    // The texts of the pages and messages this shows.
    static QString alreadyPresentText();

private:
    QString repairedKey(const QString &key);
    void pump();
    void showFailure(const QString &what);
    void showWriteFailure();
    // The page row of `key`; a row written by an old version is repaired first.
    QString rowFor(const QString &key);
    // Makes the notebook page shown in the main pane again from the file, in its place in the
    // history; any other page stays as it is.
    void remakeShownNotebookPage();
    // Whether `key` names an entry that is not in the notebook yet; says why not on a page.
    bool canAdd(const QString &key);

    PaneHost &m_panes;
    PageFrame &m_frame;
    DictionarySearch &m_search;
    NotebookConnection &m_notebook;
    NotebookTable &m_table;
    QString m_listTemplate;
    EventPump m_pump;
    int m_build = 0; // counts page builds; a build started during another one ends that one
};
