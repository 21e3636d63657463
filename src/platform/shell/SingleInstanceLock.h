#pragma once

#include <QString>

// The lock file that the running copy of a program holds for its whole run. The lock belongs
// to the open file, which the system lets go however the program ends, and only one open file
// can hold it at a time.
//
// Nothing is ever written to the file, and the name is opened without following a link and
// without waiting: whatever stands at the name (a link to a file of the user's, a FIFO) stays
// as it was. Only a regular file of the user's own is used as the lock; anything else is
// refused, and why is told.
class SingleInstanceLock
{
public:
    explicit SingleInstanceLock(const QString &path);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    enum class Opened {
        Yes,
        Refused, // something else than a regular file of the user's own stands at the name
        Failed,  // the file cannot be opened or made (no room, no right)
    };
    Opened open();

    enum class Taken { Yes, HeldByAnother, Failed };
    // Tries once, without waiting.
    Taken take();

    // Why the name was refused, or the file could not be opened or locked: in Chinese, naming
    // the file.
    QString problem() const { return m_problem; }
    QString path() const { return m_path; }

private:
    void refuse(const QString &why);

    QString m_path;
    int m_fd = -1;
    QString m_problem;
};
