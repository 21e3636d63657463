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
class CommandWindow;
class DetachedProgramStarter;
class DictionaryCommands;
class DictionaryStart;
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
class PaneLinkRouter;
class PageFrame;
class SpeechEngine;
class UrlOpener;

// The dictionary program: the state it keeps for its whole run (folders, databases, page
// templates, the page frame, the panes' readiness), the engine's pieces it builds, and the
// commands it carries out. Its start is a DictionaryStart.
class DictionaryProgram : public QObject, public CommandHost
{
    Q_OBJECT
public:
    // `appFolder` is the program's folder (ending in "/"); `speech` the speech engine to use.
    DictionaryProgram(const QString &appFolder, std::unique_ptr<SpeechEngine> speech);
    ~DictionaryProgram() override;

    // Runs the start-up: merge, databases, settings, the main window with its first screen.
    // The window's thread handles its events all along. False when the program cannot run;
    // error() then says why, in words for the user.
    bool start();
    QString error() const;

    // How long start-up waits for the panes' first pages before it gives up.
    void setPageTimeout(int milliseconds);
    // Runs on the window's thread once the first screen is up and the dictionary loaded,
    // before the commands that waited for it run (tests act there as a user who was quicker
    // than the dictionary).
    void setBeforeDictionaryOpens(std::function<void()> hook);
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
    QString lastMergePicture() const;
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
    // Ends the program; asked while it starts, once it has started.
    void quit() override;

private:
    friend class DictionaryStart;

    // The steps of the start that make the program's own state, in the order it runs them.
    // The main window with its page frame, its panes on their way to their first pages; the
    // first page that cannot be loaded, else an empty text.
    QString makeWindow();
    void attachSkin();
    // False, with why, when a captured page lacks what the pages are made from.
    bool captureTemplates(QString *error);
    void loadCommandWindow();
    void renderFirstScreen();
    void buildEngine();
    void addLinkCommands();
    void showHomePage();
    void onCloseRequested();
    QString sysFile(const QString &name) const;

    QString m_appFolder;
    SettingsStore m_settings;
    ProgramDatabases m_databases;
    std::unique_ptr<SpeechEngine> m_speech;
    DictionaryReadyGate m_dictionaryGate;
    std::unique_ptr<DictionaryStart> m_start;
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
    bool m_panesReady = false;
    quint64 m_lookupRequests = 0; // lookups asked for by the user so far
};
