#pragma once

#include <QString>

// Marks a dictionary file as in use: the editor holds an exclusive `flock` on the file while
// it has the file open, so one editor at a time (in any process, of any user) writes it, and
// the manager asks, without waiting, whether anyone holds it before it replaces or deletes
// the file. The lock goes with the holder's open file, so a program that ends (or crashes)
// frees the file.
//
// The lock is taken on a descriptor of its own. Closing any descriptor of a file drops the
// POSIX locks SQLite holds on it in this process, so take the lock before the file is opened
// as a database and release it after the database is closed (declare the lock first), and
// never probe a file this process has open as a database.
class DictionaryFileLock
{
public:
    // Why lock() failed.
    enum class Refusal {
        None,
        HeldElsewhere, // another holder has the file (another editor window or program)
        CannotOpen,    // the file cannot be opened to lock it
    };
    enum class Usage {
        Free,      // nobody holds the file (also: there is no such file)
        InUse,     // a program holds the file open
        CannotTell // the file cannot be opened to ask (no permission to read it, say)
    };

    DictionaryFileLock() = default;
    // Takes the lock on `path`; isHeld() says whether that worked.
    explicit DictionaryFileLock(const QString &path);
    ~DictionaryFileLock();
    DictionaryFileLock(const DictionaryFileLock &) = delete;
    DictionaryFileLock &operator=(const DictionaryFileLock &) = delete;
    DictionaryFileLock(DictionaryFileLock &&other) noexcept;
    DictionaryFileLock &operator=(DictionaryFileLock &&other) noexcept;

    // Releases a lock held before, then takes the lock on `path`. Waits a moment for a
    // probe that looks at the file just then; false (with refusal() and lastError()) when the
    // file cannot be opened or another holder keeps it.
    bool lock(const QString &path);
    void release();
    bool isHeld() const { return m_fd >= 0; }
    QString lastError() const { return m_error; }
    Refusal refusal() const { return m_refusal; }
    // Whether the file held is still the one `path` names: false once it has been deleted,
    // moved away or replaced (or its folder removed), although it stays open and held.
    bool isStillAt(const QString &path) const;

    // Whether a program holds `path`, asked without waiting and without holding it after.
    static Usage probe(const QString &path);

private:
    int m_fd = -1;
    QString m_error;
    Refusal m_refusal = Refusal::None;
};
