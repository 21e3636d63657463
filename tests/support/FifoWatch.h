#pragma once

// Watches a read that must refuse a FIFO at once. When the read still waits on the FIFO
// after a bound far longer than any read takes, the watch lets it go (it opens the FIFO for
// writing and closes it again, so the read sees the end of the data) and the test fails
// instead of hanging.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

class FifoWatch
{
public:
    explicit FifoWatch(const QString &fifo, std::chrono::milliseconds bound = std::chrono::seconds(60))
        : m_fifo(QFile::encodeName(fifo))
        , m_thread([this, bound] { watch(bound); })
    {
    }

    ~FifoWatch() { finish(); }

    // Puts a FIFO under `path`, in place of the file there, if any.
    static bool putFifoAt(const QString &path)
    {
        QFile::remove(path);
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    }

    // The read is over: the watch ends.
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_woken.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // True when a read waited on the FIFO and had to be let go.
    bool waitedOn() const { return m_waitedOn; }

private:
    void watch(std::chrono::milliseconds bound)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_woken.wait_for(lock, bound, [this] { return m_done; }))
            return;
        // A reader waiting to open the FIFO lets a writer open it without waiting; once the
        // writer closes, the reader reads an end. Reads that open it again are let go too.
        while (!m_woken.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; })) {
            const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_waitedOn = true;
                ::close(fd);
            }
        }
    }

    const QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_done = false;
    std::atomic<bool> m_waitedOn{false};
    std::thread m_thread;
};
