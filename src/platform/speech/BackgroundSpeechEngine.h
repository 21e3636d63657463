#pragma once

#include "SpeechEngine.h"

#include <functional>
#include <memory>

class QObject;
class QThread;

// A speech engine whose work runs on a thread of its own. A speech service that stops
// answering (speech-dispatcher whose audio output failed, say) then holds up only that
// thread: the program stays responsive, and silent.
//
// The engine is made on that thread. voices() waits for it once, a moment at most, and then
// answers with the voices it offered; choosing a voice, speaking and stopping are handed over
// and return at once.
class BackgroundSpeechEngine : public SpeechEngine
{
public:
    using Factory = std::function<std::unique_ptr<SpeechEngine>()>;

    explicit BackgroundSpeechEngine(Factory makeEngine, int startWaitMs = 2000);
    // Ends the thread; one that is held up is left to end with the program.
    ~BackgroundSpeechEngine() override;

    QVector<Voice> voices() const override;
    bool selectVoice(int index) override;
    void speak(const QString &text) override;
    void stop() override;

private:
    struct Shared;
    class Worker;

    void post(std::function<void(SpeechEngine &)> work);

    std::shared_ptr<Shared> m_shared;
    QThread *m_thread;
    Worker *m_worker; // lives on m_thread
    int m_startWaitMs;
    mutable bool m_waited = false;
};
