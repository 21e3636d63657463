#pragma once

#include <QElapsedTimer>

// How the notebook's connection waits while another program holds the file's lock: as long
// as every database waits (5 s), but never holding the thread. It sleeps a few milliseconds
// at a time in a local event loop and lets SQLite try again, so the window keeps drawing and
// answering meanwhile. What runs in the meantime must leave the connection alone
// (Database::isWaitingForLock; NotebookConnection refuses).
//
// No event says that another process let go of a lock: the short sleeps between tries are
// the wait itself, and each try is one lock call.
class NotebookLockWait
{
public:
    static constexpr int BoundMs = 5000;

    // Database::LockWait: true to try again.
    bool operator()(int calls);

private:
    // The sleep after the `calls`-th try: short at first, for the moment another program
    // takes to commit, then at most 50 ms.
    static int pauseAfter(int calls);

    QElapsedTimer m_waited;
};
