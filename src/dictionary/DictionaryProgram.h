#pragma once

#include "ProgramDatabases.h"
#include "SettingsStore.h"

#include <QObject>
#include <QString>
#include <memory>

class DictionarySearch;
class EntryView;
class IndexPages;
class LinkDispatcher;
class LookupRunner;
class MainWindow;
class PaneLinkRouter;
class PageFrame;
class SpeechEngine;
class StartupWindow;

// The dictionary program: its start-up and the state it keeps for its whole run (folders,
// databases, page templates, the page frame, the panes' readiness).
class DictionaryProgram : public QObject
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

private:
    bool fail(const QString &error);
    void mergeDictionaries();
    void attachSkin();
    void applyCommandSettings();
    bool waitForPages();
    bool captureTemplates();
    void renderFirstScreen();
    void buildEngine();
    void addLinkCommands();
    void showHomePage();
    void onCloseRequested();
    QString sysFile(const QString &name) const;

    QString m_appFolder;
    QString m_password;
    SettingsStore m_settings;
    ProgramDatabases m_databases;
    std::unique_ptr<SpeechEngine> m_speech;
    std::unique_ptr<StartupWindow> m_startupWindow;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<PageFrame> m_frame;
    std::unique_ptr<IndexPages> m_index;
    std::unique_ptr<DictionarySearch> m_search;
    std::unique_ptr<LookupRunner> m_lookups;
    std::unique_ptr<EntryView> m_entry;
    std::unique_ptr<LinkDispatcher> m_dispatcher;
    std::unique_ptr<PaneLinkRouter> m_router;
    QString m_listTemplate;
    QString m_entryTemplate;
    QString m_mergePicture;
    QString m_error;
    bool m_panesReady = false;
    int m_pageTimeout = 20000;
};
