#pragma once

#include "pages/PaneHost.h"
#include "PaneSilenceWatch.h"
#include "QuickMatchDebounce.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <functional>
#include <QTimer>
#include <QWidget>

class HtmlPane;
class SkinnedScrollBar;
class Xp_ProgressBar;

// The dictionary program's main window: the frame page in one pane, with the tool-bar
// pane, the index pane, the main pane, their two skinned scroll bars and the progress bar
// laid over the frame page's cells "tableL" and "tabler".
//
// Layout and scroll-bar sync follow the sizes the pages report (a changed cell, a page
// that grew, a scroll), so nothing polls the pages.
class MainWindow : public QWidget, public PaneHost
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Navigates the four panes to their first pages in the ui folder. Gives the first page
    // that cannot be loaded (missing, not a regular file), an empty text when none.
    QString loadPages(const QString &uiFolder);
    // True once all four panes have completed their first page.
    bool pagesLoaded() const;
    // True once the panes are laid over the frame page's cells and every pane has shown what
    // was written to it: the window's screen is drawn.
    bool screenDrawn() const;
    // From now on panesPainted() waits for the panes to paint what has been written to them
    // (the first screen: the frame page, the index and main panes, the tool strip with the
    // search box selected) once their browser has drawn it. Each change of it comes with an
    // event of the window's thread (a paint, a report, the end of a pause in the paints), so
    // a wait for it can sleep between events.
    void awaitFirstScreenPaints();
    bool panesPainted() const;

    HtmlPane *framePane() const { return m_framePane; }
    HtmlPane *indexPane() const { return m_indexPane; }
    HtmlPane *mainPane() const { return m_mainPane; }
    HtmlPane *toolbarPane() const { return m_toolbarPane; }
    SkinnedScrollBar *indexBar() const { return m_indexBar; }
    SkinnedScrollBar *mainBar() const { return m_mainBar; }
    Xp_ProgressBar *progressBar() const { return m_progress; }

    // Closing hides the window while this is true (the exit commands clear it).
    void setHideToTray(bool hide) { m_hideToTray = hide; }
    bool hideToTray() const { return m_hideToTray; }

    // The delayed actions of the window: speaking (100 ms), refocusing the search box
    // (100 ms) and the quick match while typing (every 200 ms while on).
    void speakLater(const QString &text) override;
    void refocusSearchBoxLater();
    void setQuickMatchRunning(bool on);
    bool quickMatchRunning() const { return m_quickMatchTimer.isActive(); }
    // One tick of the quick-match timer (the timer calls it every 200 ms while it runs).
    void quickMatchTick();
    // A lookup was asked for: the text the search box holds now (a key typed just before
    // included) is not quick-matched, neither at a tick still to come nor later.
    void cancelQuickMatch();

    // Where a menu opened from the tool-bar strip at `pointer` (screen pixels) goes: below the
    // strip, so it does not cover the button that opened it.
    QPoint belowToolStrip(QPoint pointer) const;
    // Where a menu opened by a link of a pane goes: by the keyboard (`keyedLink`, the link's
    // place on the screen), at the link, just below it; by the mouse, at the pointer moved by
    // `pointerOffset`, below the strip as belowToolStrip() says.
    QPoint menuPlace(QPoint pointerOffset, const QRect &keyedLink) const;

    // The search box's text as the page has it now (a key typed just before Enter included).
    void fetchSearchBoxText(std::function<void(const QString &)> answer);

    // PaneHost
    void setFrameBody(const QString &html) override;
    QString mainBody() const override;
    // A pane that has not answered for a few seconds while it has an entry to show (the
    // entry's content keeps the browser busy) is given up: the pane is made afresh and says
    // that the entry is too large (or shows the program's own page asked for after it). The
    // program's own pages are never given up, however long they take.
    void setMainBody(const QString &html) override;
    void setMainShowsDictionaryContent(bool content) override;
    void setMainPaneSettleTime(int milliseconds) { m_mainPaneWatch.setBound(milliseconds); }
    static QString tooLargeText();
    QString indexBody() const override;
    void setIndexBody(const QString &html) override;
    QString searchBoxText() const override;
    void selectSearchBox() override;
    void setProgressVisible(bool visible) override;
    void setProgressValue(int value) override;
    int indexScrollTop() const override;
    void setIndexScrollTop(int pixels) override;
    void typeIntoSearchBox(const QString &text) override;
    void fetchMainSelectedText(std::function<void(const QString &)> answer) override;
    void fetchMainText(std::function<void(const QString &)> answer) override;
    void copyMainSelection() override;
    void setMainScrollTop(int pixels) override;

Q_SIGNALS:
    void pagesReady();
    // A link clicked in one of the panes, with the href exactly as written; `keyedAt`: the
    // link's place on the screen when the keyboard followed it (see HtmlPane::linkClicked).
    void frameLinkClicked(const QString &href, const QRect &keyedAt = QRect());
    void indexLinkClicked(const QString &href, const QRect &keyedAt = QRect());
    void mainLinkClicked(const QString &href, const QRect &keyedAt = QRect());
    void toolbarLinkClicked(const QString &href, const QRect &keyedAt = QRect());
    // The search box's text has stayed the same for one tick of the quick-match timer.
    void quickMatchRequested(const QString &text);
    void speakRequested(const QString &text);
    // Enter typed in the window where no link has the focus: in the search box, on a page
    // with nothing marked, or outside the panes. (Enter on a pane's marked link follows the
    // link instead.)
    void enterPressed();
    // Esc typed anywhere in the window (the key goes on to the page as well).
    void escapePressed();
    void closeRequested();
    // The main pane was given up and made afresh (see setMainBody).
    void mainPaneRenewed();
    // The search box was given the keyboard focus and its text selected.
    void searchBoxSelected();

public Q_SLOTS:
    // Called by name from the pages' events: the mouse left / entered the search box.
    void Some_Procedure() { m_inputHover = false; }
    void Some_Procedure2() { m_inputHover = true; }
    // The pages' context menus: the program's own menu (see contextMenuHandler), and false,
    // which keeps the browser's own menu away.
    bool ContentMenu();
    bool ContentMenuL() { return false; }
    bool ContentMenuR();

public:
    bool inputHover() const { return m_inputHover; }
    // Who shows the menus of the frame/tool-bar pages and of the main pane.
    void setContextMenus(std::function<void()> framePages, std::function<void()> mainPage)
    {
        m_frameMenu = std::move(framePages);
        m_mainMenu = std::move(mainPage);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool isPaneSurface(const QObject *object) const;
    bool isPaneInput(const QObject *object) const;
    void applyLayout();
    void syncBar(HtmlPane *pane, SkinnedScrollBar *bar, bool &syncing);
    void connectBar(SkinnedScrollBar *bar, HtmlPane *const &pane, const bool &syncing);
    void connectMainPane();
    void renewMainPane();
    void watchMainPane();
    void onPaneLoaded();
    void bindPageEvents(HtmlPane *pane);

    HtmlPane *m_framePane;
    QWidget *m_toolStrip;
    HtmlPane *m_toolbarPane;
    QWidget *m_indexFrame;
    QWidget *m_indexHolder;
    HtmlPane *m_indexPane;
    QWidget *m_mainHolder;
    HtmlPane *m_mainPane;
    SkinnedScrollBar *m_indexBar;
    SkinnedScrollBar *m_mainBar;
    Xp_ProgressBar *m_progress;

    QTimer m_progressTimer;
    int m_progressValue = 0;
    QTimer m_speechTimer;
    QTimer m_refocusTimer;
    QTimer m_quickMatchTimer;
    PaneSilenceWatch m_mainPaneWatch;
    QString m_uiFolder;
    QString m_mainPageBody; // the main page's body as loaded, with its slot "[@TXT]"
    bool m_mainShowsContent = false; // the main pane's page is an entry
    bool m_entryPending = false;     // an entry was written since the pane last caught up
    QuickMatchDebounce m_debounce;
    QString m_speakText;

    bool m_indexBarSyncing = false;
    bool m_mainBarSyncing = false;
    bool m_barHeld = false; // the user holds a bar: the pages do not move it meanwhile
    bool m_hideToTray = true;
    bool m_inputHover = false;
    std::function<void()> m_frameMenu;
    std::function<void()> m_mainMenu;
    const QEvent *m_lastKey = nullptr;
    quint64 m_lastKeyTime = 0;
    int m_loadedPanes = 0;
    bool m_laidOut = false; // the panes stand over the frame page's cells
    int m_drawsToCome = 0; // panes whose browser has not reported the awaited drawing yet
    QSet<const QObject *> m_paintsToCome; // pane surfaces that have not painted it since
    QElapsedTimer m_sincePanePaint; // since any pane's surface painted, or a drawing was reported
    QTimer m_paintsPaused; // goes off when the panes' paints have paused long enough
};
