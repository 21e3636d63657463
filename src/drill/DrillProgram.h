#pragma once

#include "DrillCycle.h"
#include "RepeatTimer.h"
#include "SettingsStore.h"

#include <QObject>
#include <QString>
#include <memory>

class AboutWindow;
class DrillBar;
class DrillSession;
class MessageBoxes;
class SettingsWindow;
class SpeechEngine;
class StartupWindow;
class UrlOpener;

// The vocabulary drill: its start-up and everything it keeps for its run.
//
// Start-up: the start-up window shows the drill's name; the settings get their defaults when
// they belong to another generation; the bar loads its two pages, and the user dictionaries
// are merged into the dictionary program's data.ymr on a thread of its own (the start-up
// window shows the merge's pictures, the window's thread handling its events meanwhile). Then
// the bar shows, and once both pages have loaded the word list is built and the start-up
// window closed. The drill waits for play. The speech engine finds its
// Japanese voice by itself, whenever the speech service answers.
class DrillProgram : public QObject
{
    Q_OBJECT
public:
    // `appFolder` is the drill's own folder (ending in "/"), below the installation folder;
    // `urls` opens the help page.
    DrillProgram(const QString &appFolder, std::unique_ptr<SpeechEngine> speech, MessageBoxes &messages,
                 UrlOpener &urls, const RepeatTimerFactory &timers = {}, DrillCycle::RandomSource random = {});
    ~DrillProgram() override;

    // Runs the start-up up to the bar shown; the rest follows when the pages have loaded.
    // False when the drill cannot run; error() then says why, in words for the user.
    bool start();
    QString error() const { return m_error; }

    // How long the pages may take to load before the drill gives up.
    void setPageTimeout(int milliseconds) { m_pageTimeout = milliseconds; }

    DrillBar *bar() const { return m_bar.get(); }
    DrillSession *session() const { return m_session.get(); }
    SettingsWindow *settingsWindow() const { return m_settingsWindow.get(); }
    AboutWindow *aboutWindow() const { return m_about.get(); }
    StartupWindow *startupWindow() const { return m_startupWindow.get(); }
    SettingsStore &settings() { return m_settings; }
    // The file name of the merge picture shown last; empty when the merge showed none.
    QString lastMergePicture() const { return m_mergePicture; }
    // Start-up has finished: the pages are loaded and the word list is on its way.
    bool isLoaded() const { return m_loaded; }

Q_SIGNALS:
    // The program should end with `code`.
    void exitRequested(int code);

private:
    void mergeDictionaries();
    void finishLoading();
    void giveUp(const QString &message);
    void exitProgram();
    void showAbout();

    QString m_appFolder;
    QString m_installRoot;
    std::unique_ptr<SpeechEngine> m_speech;
    MessageBoxes &m_messages;
    UrlOpener &m_urls;
    RepeatTimerFactory m_timerFactory;
    DrillCycle::RandomSource m_random;
    SettingsStore m_settings;
    std::unique_ptr<StartupWindow> m_startupWindow;
    std::unique_ptr<DrillBar> m_bar;
    std::unique_ptr<DrillSession> m_session;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    std::unique_ptr<AboutWindow> m_about;
    RepeatTimer *m_pageTimer = nullptr;
    QString m_mergePicture;
    QString m_error;
    int m_pageTimeout = 20000;
    bool m_armed = false;
    bool m_loaded = false;
};
