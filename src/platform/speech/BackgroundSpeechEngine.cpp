#include "BackgroundSpeechEngine.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSemaphore>
#include <QThread>

// What the thread tells the program: the voices, once the engine is made.
struct BackgroundSpeechEngine::Shared
{
    QMutex mutex;
    QVector<Voice> voices;
    QSemaphore started;
};

// Owns the engine, on the thread.
class BackgroundSpeechEngine::Worker : public QObject
{
public:
    std::unique_ptr<SpeechEngine> engine;
};

BackgroundSpeechEngine::BackgroundSpeechEngine(Factory makeEngine, int startWaitMs)
    : m_shared(std::make_shared<Shared>())
    , m_thread(new QThread)
    , m_worker(new Worker)
    , m_startWaitMs(startWaitMs)
{
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, shared = m_shared, makeEngine = std::move(makeEngine)] {
            worker->engine = makeEngine();
            const QVector<Voice> voices = worker->engine ? worker->engine->voices() : QVector<Voice>();
            {
                const QMutexLocker lock(&shared->mutex);
                shared->voices = voices;
            }
            shared->started.release();
        },
        Qt::QueuedConnection);
}

BackgroundSpeechEngine::~BackgroundSpeechEngine()
{
    m_thread->quit();
    if (m_thread->wait(500))
        delete m_thread;
    // Otherwise the engine is stuck in a call to its service: the thread, the engine and
    // this object's last word to them go when the program ends.
}

QVector<SpeechEngine::Voice> BackgroundSpeechEngine::voices() const
{
    if (!m_waited) {
        m_shared->started.tryAcquire(1, m_startWaitMs);
        m_waited = true;
    }
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->voices;
}

bool BackgroundSpeechEngine::selectVoice(int index)
{
    if (index < 0 || index >= voices().size())
        return false;
    post([index](SpeechEngine &engine) { engine.selectVoice(index); });
    return true;
}

void BackgroundSpeechEngine::speak(const QString &text)
{
    post([text](SpeechEngine &engine) { engine.speak(text); });
}

void BackgroundSpeechEngine::stop()
{
    post([](SpeechEngine &engine) { engine.stop(); });
}

void BackgroundSpeechEngine::post(std::function<void(SpeechEngine &)> work)
{
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, work = std::move(work)] {
            if (worker->engine)
                work(*worker->engine);
        },
        Qt::QueuedConnection);
}
