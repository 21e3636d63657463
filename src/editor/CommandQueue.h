#pragma once

#include <QObject>
#include <QQueue>
#include <functional>

// Runs the editor's commands one at a time, in the order they arrive (keys, clicks, links,
// the record navigator, closing the window). A command that must wait for the entry page
// goes on when the page answers and says so by calling its `done`; what arrives meanwhile
// waits its turn. Nothing here runs a nested event loop.
class CommandQueue : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void()>;
    using Command = std::function<void(const Done &done)>;

    explicit CommandQueue(QObject *parent = nullptr);

    void push(Command command);
    // Like push(), but a command of the same `kind` waiting last in line is replaced, so a
    // burst of the same request becomes one (the latest).
    void pushMerging(int kind, Command command);

    bool isBusy() const { return m_running || !m_waiting.isEmpty(); }

Q_SIGNALS:
    // The last command has finished and nothing waits.
    void idle();

private:
    struct Entry {
        int kind;
        Command command;
    };

    void runNext();

    QQueue<Entry> m_waiting;
    bool m_running = false;
};
