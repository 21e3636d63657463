#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThread;

// One piece of start-up work run on a thread of its own, so that the window's thread is free
// for the browser panes meanwhile. The work gives an empty text when it succeeded, else why
// it failed. `done` comes on the thread that started it.
class BackgroundLoad : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundLoad(QObject *parent = nullptr);
    // Waits for work still running: it uses what its owner holds.
    ~BackgroundLoad() override;

    void start(std::function<QString()> work);
    bool isDone() const { return m_done; }
    QString error() const { return m_error; }

Q_SIGNALS:
    void done();

private:
    std::unique_ptr<QThread> m_thread;
    QString m_result; // written by the work's thread, read once it has finished
    QString m_error;
    bool m_done = false;
};
