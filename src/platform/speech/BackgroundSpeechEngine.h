#pragma once

#include "SpeechEngine.h"

#include <functional>
#include <memory>

class QThread;
class SpeechService;

// The speech engine on a speech service that runs on a thread of its own. A service that is
// slow to answer, or stops answering (speech-dispatcher whose audio output failed, say),
// holds up only that thread: the program stays responsive, and silent.
//
// The service is made on that thread, however long that takes, and its Japanese voice is
// selected right after; voiceKnown() then tells the owner's thread. A text asked for before
// that is kept (a newer one replaces it) and read with the Japanese voice once it is known.
// The thread begins as the engine is made, or, with Start::WhenAsked, once asked to.
class BackgroundSpeechEngine : public SpeechEngine
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<SpeechService>()>;

    explicit BackgroundSpeechEngine(Factory makeService, QObject *parent = nullptr);
    BackgroundSpeechEngine(Factory makeService, Start start, QObject *parent = nullptr);
    // Ends the thread; one that is held up is left to end with the program.
    ~BackgroundSpeechEngine() override;

    VoiceState voiceState() const override;
    QString voiceName() const override;
    void speak(const QString &text) override;
    void stop() override;
    void lookForVoice() override;

private:
    struct Shared;
    class Worker;

    void post(std::function<void(SpeechService &)> work);

    Factory m_makeService; // until the thread is asked to make the service
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread;
    Worker *m_worker; // lives on m_thread
};
