#pragma once

#include "CommandHost.h"
#include "DictionaryReadyGate.h"
#include "ProgramDatabases.h"
#include "SettingsStore.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class AboutWindow;
class AppendixList;
class BackgroundLoad;
class CommandWindow;
class DetachedProgramStarter;
class DictionaryCommands;
class DictionarySearch;
class Notebook;
class NotebookTransfer;
class QtFileDialogs;
class QtTextPrinter;
class QuickMatch;
class EntryView;
class IndexPages;
class LinkDispatcher;
class LookupRunner;
class MainWindow;
class MessageBoxes;
struct MergeOutcome;
class PaneLinkRouter;
class PageFrame;
class SpeechEngine;
class StartupTypeAhead;
class StartupWindow;
class UrlOpener;

// The dictionary program: its start-up and the state it keeps for its whole run (folders,
// databases, page templates, the page frame, the panes' readiness).
class DictionaryProgram : public QObject, public CommandHost
{
    Q_OBJECT
public:
    // `appFolder` is the program's folder (ending in "/"); `speech` the speech engine to use.
    DictionaryProgram(const QString &appFolder, std::unique_ptr<SpeechEngine> speech);
    ~DictionaryProgram() override;

    // Runs the start-up: merge, databases, settings, the main window with its first screen.
    // False when the program cannot run; error() then says why, in words for the user.
    bool start();
    QString error() const { return m_error; }

    // How long start-up waits for the panes' first pages before it gives up.
    void setPageTimeout(int milliseconds) { m_pageTimeout = milliseconds; }
    // Runs on the window's thread once the first screen is up and the dictionary loaded,
    // before the commands that waited for it run (tests act there as a user who was quicker
    // than the dictionary).
    void setBeforeDictionaryOpens(std::function<void()> hook) { m_beforeDictionaryOpens = std::move(hook); }
    // Commands asked for before the dictionary was there, still waiting for it.
    int commandsWaitingForDictionary() const { return m_dictionaryGate.waiting(); }
    // The web pages opened with `urls`, and a page that did not open said in `boxes`, instead
    // of the desktop's browser and message boxes (tests). Before start().
    void useWebOutside(std::unique_ptr<UrlOpener> urls, std::unique_ptr<MessageBoxes> boxes);

    MainWindow *window() const { return m_window.get(); }
    PageFrame *frame() const { return m_frame.get(); }
    ProgramDatabases &databases() { return m_databases; }
    SettingsStore &settings() { return m_settings; }
    bool panesReady() const { return m_panesReady; }
    const QString &listTemplate() const { return m_listTemplate; }
    const QString &entryTemplate() const { return m_entryTemplate; }
    QString lastMergePicture() const { return m_mergePicture; }
    DictionarySearch *search() const { return m_search.get(); }
    EntryView *entryView() const { return m_entry.get(); }

    // The link command dispatcher: page links and menu items of the same words.
    void RunLinkCommand(QString &url);
    // Searches the text of the search box, after any lookup that is running.
    void searchTypedText();
    // The user asked for a lookup (Enter, the search link, any link or menu command): a quick
    // match that waits for its tick or for a running lookup is dropped, and the text in the
    // search box is not quick-matched afterwards. The last request wins.
    void cancelQuickMatch();
    CommandWindow *commandWindow() const { return m_commandWindow.get(); }
    // A later start of the program asked for it: the main window comes to the front, out of
    // the tray (as the tray's own "show" brings it) or minimised state.
    void bringToFront();

    // CommandHost
    QString appFolder() const override { return m_appFolder; }
    QString setting(const QString &key) const override;
    void setSetting(const QString &key, const QString &value) override;
    void setHeaderSearchMode(const QString &caption) override;
    void setQuickMatchRunning(bool on) override;
    void runLinkCommand(const QString &linkText) override;
    void openUpdatePage() override;
    void execEditCommand(Pane pane, EditCommand command) override;
    QString searchBoxText() const override;
    void setSearchBoxText(const QString &text) override;
    QString toJapaneseForms(const QString &text) const override;
    QString toChineseForms(const QString &text) const override;
    void showMainWindow() override;
    void closeMainWindow() override;
    void setHideToTray(bool hide) override;
    void showAboutBox() override;
    void closeAboutBox() override;
    void showMessage(const QString &title, const QString &text) override;
    int pageKind() const override;
    bool inputHover() const override;
    Recordset &dictRs() override { return m_databases.dictRs(); }
    void runLookup(std::function<void()> lookup) override;
    void quit() override;

private:
    bool fail(const QString &error);
    MergeOutcome mergeDictionaries();
    void loadDictionary();
    void showNotebookInUse(const QString &mergeMessage);
    void attachSkin();
    bool waitForPages();
    // Lets events run until `done` holds or `milliseconds` have passed; whether it holds.
    bool waitUntil(const std::function<bool()> &done, int milliseconds);
    bool captureTemplates();
    void renderFirstScreen();
    void buildEngine();
    void addLinkCommands();
    void showHomePage();
    void onCloseRequested();
    void typeWhatWasTypedAhead();
    QString sysFile(const QString &name) const;

    QString m_appFolder;
    QString m_password;
    SettingsStore m_settings;
    ProgramDatabases m_databases;
    std::unique_ptr<SpeechEngine> m_speech;
    std::unique_ptr<BackgroundLoad> m_dictionaryLoad;
    DictionaryReadyGate m_dictionaryGate;
    std::function<void()> m_beforeDictionaryOpens;
    std::unique_ptr<StartupTypeAhead> m_typeAhead;
    std::unique_ptr<StartupWindow> m_startupWindow;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<PageFrame> m_frame;
    std::unique_ptr<IndexPages> m_index;
    std::unique_ptr<DictionarySearch> m_search;
    std::unique_ptr<LookupRunner> m_lookups;
    std::unique_ptr<EntryView> m_entry;
    std::unique_ptr<AppendixList> m_appendix;
    std::unique_ptr<LinkDispatcher> m_dispatcher;
    std::unique_ptr<PaneLinkRouter> m_router;
    std::unique_ptr<QtFileDialogs> m_fileDialogs;
    std::unique_ptr<QtTextPrinter> m_printer;
    std::unique_ptr<DetachedProgramStarter> m_starter;
    std::unique_ptr<UrlOpener> m_urls;
    std::unique_ptr<MessageBoxes> m_boxes;
    std::unique_ptr<AboutWindow> m_about;
    std::unique_ptr<DictionaryCommands> m_commands;
    std::unique_ptr<Notebook> m_notebook;
    std::unique_ptr<NotebookTransfer> m_transfer;
    std::unique_ptr<QuickMatch> m_quickMatch;
    // Last: it is closed first, while everything it uses is still there.
    std::unique_ptr<CommandWindow> m_commandWindow;
    QString m_listTemplate;
    QString m_entryTemplate;
    QString m_mergePicture;
    QString m_error;
    bool m_panesReady = false;
    quint64 m_lookupRequests = 0; // lookups asked for by the user so far
    int m_pageTimeout = 20000;
};
