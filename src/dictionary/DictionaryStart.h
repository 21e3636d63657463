#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class BackgroundLoad;
class DictionaryProgram;
class StartupTypeAhead;
class StartupWindow;
struct MergeOutcome;

// The dictionary program's start, step by step in its order: the start-up picture, the main
// window with its pages on their way, the merge with its pictures, skin and engine, the
// databases, the first-run settings, the pages, the templates, the command window, the first
// screen, then the picture goes and the dictionary is waited for.
//
// The window's thread never waits on the work: what takes time (the merge, loading the
// dictionary, opening a notebook another program holds) runs on a thread of its own, and every
// wait lets the thread handle its events and sleeps until one comes (WaitForEvents). So the
// start-up picture is drawn at every moment and the program answers; nothing those events do
// starts it again, and an exit asked for meanwhile ends the program once it has started.
class DictionaryStart : public QObject
{
    Q_OBJECT
public:
    explicit DictionaryStart(DictionaryProgram &program);
    // Waits for the dictionary's load if it still runs: it fills what the program holds.
    ~DictionaryStart() override;

    // Runs the start once. False when the program cannot run; error() then says why.
    bool run();
    bool isRunning() const { return m_running; }
    QString error() const { return m_error; }
    // The program was asked to end while it started: it ends once started.
    void quitWhenStarted() { m_quitAsked = true; }

    void setPageTimeout(int milliseconds) { m_pageTimeout = milliseconds; }
    void setBeforeDictionaryOpens(std::function<void()> hook) { m_beforeDictionaryOpens = std::move(hook); }
    QString lastMergePicture() const { return m_mergePicture; }

private:
    bool steps();
    bool fail(const QString &error);
    MergeOutcome mergeDictionaries();
    void loadDictionary();
    bool openNotebook(QString *error);
    void showNotebookInUse(const QString &mergeMessage);
    void typeWhatWasTypedAhead();

    DictionaryProgram &m_program;
    std::unique_ptr<StartupTypeAhead> m_typeAhead;
    std::unique_ptr<StartupWindow> m_startupWindow;
    std::unique_ptr<BackgroundLoad> m_dictionaryLoad;
    std::function<void()> m_beforeDictionaryOpens;
    QString m_password;
    QString m_mergePicture;
    QString m_error;
    int m_pageTimeout = 20000;
    bool m_begun = false;
    bool m_running = false;
    bool m_quitAsked = false;
};
