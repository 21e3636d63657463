#pragma once

#include <QString>

// Marks a dictionary file as in use: the editor holds a shared `flock` on the file while it
// has the file open, and the manager asks, without waiting, whether anyone holds one before
// it replaces or deletes the file. Any number of programs may hold the file at once; the
// lock goes with the holder's process, so a program that ends (or crashes) frees the file.
//
// The lock is taken on a descriptor of its own. Closing any descriptor of a file drops the
// POSIX locks SQLite holds on it in this process, so take the lock before the file is opened
// as a database and release it after the database is closed (declare the lock first), and
// never probe a file this process has open as a database.
class DictionaryFileLock
{
public:
    enum class Usage {
        Free,      // nobody holds the file (also: there is no such file)
        InUse,     // a program holds the file open
        CannotTell // the file cannot be opened to ask (no permission to read it, say)
    };

    DictionaryFileLock() = default;
    // Takes the shared lock on `path`; isHeld() says whether that worked.
    explicit DictionaryFileLock(const QString &path);
    ~DictionaryFileLock();
    DictionaryFileLock(const DictionaryFileLock &) = delete;
    DictionaryFileLock &operator=(const DictionaryFileLock &) = delete;
    DictionaryFileLock(DictionaryFileLock &&other) noexcept;
    DictionaryFileLock &operator=(DictionaryFileLock &&other) noexcept;

    // Releases a lock held before, then takes the shared lock on `path`. Waits a moment
    // for a probe that holds the file just then; false (and lastError) when the file cannot
    // be opened or stays locked exclusively.
    bool lock(const QString &path);
    void release();
    bool isHeld() const { return m_fd >= 0; }
    QString lastError() const { return m_error; }

    // Whether a program holds `path`, asked without waiting and without holding it after.
    static Usage probe(const QString &path);

private:
    int m_fd = -1;
    QString m_error;
};
