#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PaneHost;

// What frames the main pane: the header bar in the frame pane, the kind of the page shown,
// the back/forward history of main-pane pages, and the message and confirmation pages that
// cover the main pane for a moment.
class PageFrame
{
public:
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

    // Records the main pane's page as a new history step, dropping the steps ahead.
    void PushHistoryPage();

    // What every page producer does: the body into the main pane, the header of its kind,
    // a new history step. A page of the program's own ends any message that covered the pane.
    void showPage(const QString &body, int kind);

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
    QString historyPage(int step) const { return m_historyPages.value(step - 1); }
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
    QStringList m_notebookKeys;
    int m_historyPos = 0;
    QString m_coveredPage;
};
