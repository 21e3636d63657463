#pragma once

#include <QString>

// The lock under which a program merges (`data.ymr.lock` beside the merged dictionary), so
// the dictionary program and the drill never merge at once. It is an exclusive `flock` on a
// file of that name, which goes with its holder: a program that ends, or is killed, frees
// it, and nothing of it is read. The file is opened as OpenOwnFile opens it: a link at the
// name is replaced, never followed; a folder, a FIFO or a device there is refused. The holder
// removes the file when it lets go.
class MergeLock
{
public:
    enum class Refusal {
        None,
        Busy,        // another program held the lock all the time waited
        NotWritable, // the folder (or the file) may not be written
        Other,       // see error()
    };

    explicit MergeLock(const QString &path);
    ~MergeLock();
    MergeLock(const MergeLock &) = delete;
    MergeLock &operator=(const MergeLock &) = delete;

    // Takes the lock, waiting up to `waitMs` for another holder; false with refusal() and
    // error() when it was not taken.
    bool lock(int waitMs);
    void unlock();
    bool isHeld() const { return m_fd >= 0; }
    Refusal refusal() const { return m_refusal; }
    QString error() const { return m_error; }

private:
    QString m_path;
    int m_fd = -1;
    Refusal m_refusal = Refusal::None;
    QString m_error;
};
