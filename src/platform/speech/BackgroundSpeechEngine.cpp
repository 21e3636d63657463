/*
 * Keeps a slow speech service away from the caller by running it on its own thread. Calls reach
 * the Worker there as queued calls, so they run in the order they were made, after start().
 * start() publishes its result in Shared, and speak() and stop() read the state there to choose
 * between keeping a text, posting work and doing nothing. The state leaves Searching once and does
 * not return to it.
 */
#include "BackgroundSpeechEngine.h"

#include "SelectJapaneseVoice.h"
#include "SpeakableText.h"
#include "SpeechService.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <optional>

// What the two threads share, under the mutex.
struct BackgroundSpeechEngine::Shared
{
    // The queued start() holds Shared as well as the engine, so a search that outlasts the engine
    // still has somewhere to write.
    QMutex mutex;
    VoiceState state = VoiceState::Searching;
    QString voiceName;
    std::optional<QString> pending; // asked for while Searching
    BackgroundSpeechEngine *owner = nullptr; // cleared when the owner goes
};

// Owns the service, on the thread.
class BackgroundSpeechEngine::Worker : public QObject
{
public:
    std::unique_ptr<SpeechService> service;

    void start(const Factory &makeService, const std::shared_ptr<Shared> &shared)
    {
        // Both steps may take long and are done before the mutex is taken; otherwise voiceState()
        // or speak() would block the owner's thread for as long.
        service = makeService();
        const QString voice = service ? SelectJapaneseVoice(*service) : QString();
        std::optional<QString> pending;
        {
            const QMutexLocker lock(&shared->mutex);
            shared->state = voice.isEmpty() ? VoiceState::Missing : VoiceState::Found;
            shared->voiceName = voice;
            // State and text change under one lock, so no text is lost: speak() either left it
            // before this swap, or finds the new state afterwards.
            pending.swap(shared->pending);
            // The destructor clears owner under the same mutex, so the object still exists while
            // the call is queued. Qt drops the call if the object goes before delivery.
            if (BackgroundSpeechEngine *owner = shared->owner)
                QMetaObject::invokeMethod(owner, [owner] { Q_EMIT owner->voiceKnown(); }, Qt::QueuedConnection);
        }
        if (!voice.isEmpty() && pending)
            service->say(*pending);
    }
};

BackgroundSpeechEngine::BackgroundSpeechEngine(Factory makeService, QObject *parent)
    : BackgroundSpeechEngine(std::move(makeService), Start::AtOnce, parent)
{
}

BackgroundSpeechEngine::BackgroundSpeechEngine(Factory makeService, Start start, QObject *parent)
    : SpeechEngine(parent)
    , m_makeService(std::move(makeService))
    , m_shared(std::make_shared<Shared>())
    , m_thread(new QThread)
    , m_worker(new Worker)
{
    m_shared->owner = this;
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker->moveToThread(m_thread);
    // The worker, and the service with it, is deleted on the thread it lives on, as that thread
    // finishes.
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    if (start == Start::AtOnce)
        lookForVoice();
}

void BackgroundSpeechEngine::lookForVoice()
{
    if (!m_makeService)
        return; // looking already
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, shared = m_shared, makeService = std::move(m_makeService)] {
            worker->start(makeService, shared);
        },
        Qt::QueuedConnection);
    // A moved-from std::function may hold anything; null is what makes the next call return early.
    m_makeService = nullptr;
}

BackgroundSpeechEngine::~BackgroundSpeechEngine()
{
    {
        const QMutexLocker lock(&m_shared->mutex);
        m_shared->owner = nullptr;
    }
    m_thread->quit();
    // Only a finished thread may be deleted: destroying a QThread that still runs aborts the
    // program.
    if (m_thread->wait(500))
        delete m_thread;
    // Otherwise the service is stuck in a call: the thread, the service and this object's
    // last word to them go when the program ends.
}

SpeechEngine::VoiceState BackgroundSpeechEngine::voiceState() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->state;
}

QString BackgroundSpeechEngine::voiceName() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->voiceName;
}

void BackgroundSpeechEngine::speak(const QString &text)
{
    const QString words = SpeakableText(text);
    if (words.isEmpty())
        return;
    // A text to read needs the voice.
    lookForVoice();
    const QMutexLocker lock(&m_shared->mutex);
    switch (m_shared->state) {
    case VoiceState::Searching:
        m_shared->pending = words;
        break;
    case VoiceState::Found:
        // post() only queues, so holding the mutex here does not wait for the service.
        post([words](SpeechService &service) { service.say(words); });
        break;
    case VoiceState::Missing:
        break;
    }
}

void BackgroundSpeechEngine::stop()
{
    const QMutexLocker lock(&m_shared->mutex);
    // While searching nothing is being read yet, so forgetting the kept text is enough.
    if (m_shared->state == VoiceState::Searching)
        m_shared->pending.reset();
    else if (m_shared->state == VoiceState::Found)
        post([](SpeechService &service) { service.stop(); });
}

void BackgroundSpeechEngine::post(std::function<void(SpeechService &)> work)
{
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, work = std::move(work)] {
            if (worker->service)
                work(*worker->service);
        },
        Qt::QueuedConnection);
}
