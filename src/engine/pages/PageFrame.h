#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class PaneHost;

// What frames the main pane: the header bar in the frame pane, the kind of the page shown,
// the back/forward history of main-pane pages, and the message and confirmation pages that
// cover the main pane for a moment.
//
// The history's memory is bounded: the steps other than the one shown keep at most
// historyTextBudget() bytes of page text. Beyond that, the steps farthest from the one shown
// that know how to make their page again (a search result: its query, mode and page) let
// their text go and make it again when the user goes back or forward to them.
class PageFrame
{
public:
    // Makes a page of the history again, the same as when it was first shown.
    using PageRemake = std::function<QString()>;
    static constexpr qsizetype DefaultHistoryTextBudget = qsizetype(50) * 1024 * 1024;

    enum PageKind : int {
        PageKindList = 0,     // home page, search results, appendix pages
        PageKindEntry = 1,    // an entry
        PageKindNotebook = 2, // the notebook page
        PageKindHelp = 5,     // help pages
    };

    PageFrame(PaneHost &panes, const QString &sysFolder);

    // Body of the frame page captured at start-up, with the placeholders "[@T]", "[@ZT]",
    // "[@JSMS]", "[@FHURL]", "[@RWINT]" and the two left-menu picture names.
    void setHeaderTemplate(const QString &html) { m_headerTemplate = html; }
    const QString &headerTemplate() const { return m_headerTemplate; }

    // Empty title, status, search mode or fragment keep the current value, leftPaneMode 0
    // keeps the mode; an empty back command removes the back link and "-" keeps the current.
    void SetHeaderBar(const QString &title, const QString &status, const QString &searchMode,
                      const QString &backCommand, const QString &fragment, int leftPaneMode);

    // Sets the page kind and shows its header fragment, keeping every other header field.
    void ShowPageHeader(int kind);

    // Records the main pane's page as a new history step, dropping the steps ahead; `remake`
    // (if any) makes the page again should the step let its text go.
    void PushHistoryPage(PageRemake remake = {});

    // What every page producer does: the body into the main pane, the header of its kind,
    // a new history step. A page of the program's own ends any message that covered the pane.
    void showPage(const QString &body, int kind, PageRemake remake = {});

    // Back and forward through the history; false when there is no step that way.
    bool goBack();
    bool goForward();

    // Cover the main pane with a message or confirmation page. The first page covered is
    // kept while further messages follow, so putting it back brings the real page back.
    void ShowMessagePage(const QString &title, const QString &text);
    void ShowConfirmPage(const QString &title, const QString &text, const QString &okCommand);

    // Puts a covered page back into the main pane; false when nothing is covered.
    bool restoreCoveredPage();

    const QString &coveredPage() const { return m_coveredPage; }
    int pageKind() const { return m_pageKind; }
    int leftPaneMode() const { return m_leftPaneMode; }
    int historyPos() const { return m_historyPos; }
    int historyCount() const { return m_historyPages.size(); }
    // The page of a step; one that let its text go is made again (and let go again).
    QString historyPage(int step) const;
    // Whether a step holds its page's text now.
    bool holdsHistoryText(int step) const { return !m_historyPages.value(step - 1).isNull(); }
    // Bytes of page text the steps other than the one shown hold, and their bound.
    qsizetype historyTextBytes() const;
    qsizetype historyTextBudget() const { return m_historyBudget; }
    void setHistoryTextBudget(qsizetype bytes);
    int historyKind(int step) const { return m_historyKinds.value(step - 1); }

    const QString &headerTitle() const { return m_title; }
    const QString &headerStatus() const { return m_status; }
    const QString &headerSearchMode() const { return m_searchMode; }
    const QString &headerBackCommand() const { return m_backCommand; }
    const QString &headerFragment() const { return m_fragment; }

    // The notebook key of the entry pushed as history step `step`; the keys of later steps
    // are dropped. Other pages leave the keys alone.
    void setNotebookKey(int step, const QString &key);
    QString notebookKey(int step) const { return m_notebookKeys.value(step - 1); }
    QString currentNotebookKey() const { return notebookKey(m_historyPos); }

    static QString fragmentFileName(int kind);

private:
    void showHistoryStep();
    void boundHistoryText();
    QString coverPage(const QString &templateName, const QString &title, const QString &text);
    QString sysFile(const QString &name) const;

    PaneHost &m_panes;
    QString m_sysFolder;
    QString m_headerTemplate;
    QString m_title;
    QString m_status;
    QString m_searchMode;
    QString m_backCommand;
    QString m_fragment;
    int m_leftPaneMode = 1;
    int m_pageKind = PageKindList;
    QStringList m_historyPages;
    QList<int> m_historyKinds;
    QList<PageRemake> m_historyRemakes;
    qsizetype m_historyBudget = DefaultHistoryTextBudget;
    QStringList m_notebookKeys;
    int m_historyPos = 0;
    QString m_coveredPage;
};
