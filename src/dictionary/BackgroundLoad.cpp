/*
 * Runs one job at a time on its own thread; another start() blocks until the running job ends.
 */
#include "BackgroundLoad.h"

#include <QThread>

BackgroundLoad::BackgroundLoad(QObject *parent)
    : QObject(parent)
{
}

BackgroundLoad::~BackgroundLoad()
{
    if (m_thread)
        m_thread->wait();
}

void BackgroundLoad::start(std::function<QString()> work)
{
    if (m_thread)
        m_thread->wait();
    m_done = false;
    m_thread.reset(QThread::create([this, work = std::move(work)] { m_error = work(); }));
    // Delivered through this object's event loop, so isDone() stays false until that runs.
    connect(m_thread.get(), &QThread::finished, this, [this] { m_done = true; });
    m_thread->start();
}
