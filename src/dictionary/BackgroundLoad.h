#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThread;

// One piece of start-up work run on a thread of its own, so that the window's thread is free
// for the browser panes meanwhile. The work gives an empty text when it succeeded, else why
// it failed; isDone() turns true on the thread that started it, once the work has finished.
class BackgroundLoad : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundLoad(QObject *parent = nullptr);
    // Waits for work still running: it uses what its owner holds.
    ~BackgroundLoad() override;

    void start(std::function<QString()> work);
    bool isDone() const { return m_done; }
    // Read only once isDone(): the work's thread writes it.
    QString error() const { return m_error; }

private:
    std::unique_ptr<QThread> m_thread;
    QString m_error;
    bool m_done = false;
};
