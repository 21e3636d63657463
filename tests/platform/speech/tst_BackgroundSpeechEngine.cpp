#include "BackgroundSpeechEngine.h"
#include "FakeSpeechService.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

// The service below answers only when the test lets it: a call that waited for it would not
// return before the test went on. The bound only turns such a wait into a failure that says
// so; it is far above what any call takes on a loaded machine.
constexpr qint64 NoWaitMs = 10000;

const QLocale Chinese(QLocale::Chinese, QLocale::China);
const QLocale JapaneseJapan(QLocale::Japanese, QLocale::Japan);

using Said = FakeSpeechService::Said;

// A service that is made only when the test lets it, as speech-dispatcher answers only once
// it has listed its voices, which took seconds on a loaded machine.
struct LateService
{
    std::shared_ptr<QSemaphore> answer = std::make_shared<QSemaphore>();
    std::shared_ptr<FakeSpeechService::Notes> notes;

    BackgroundSpeechEngine::Factory factory(QList<std::pair<QLocale, QStringList>> voices)
    {
        auto service = std::make_unique<FakeSpeechService>(std::move(voices), Chinese);
        notes = service->notes();
        return [answer = answer, made = std::make_shared<std::unique_ptr<FakeSpeechService>>(std::move(service))] {
            answer->acquire();
            return std::unique_ptr<SpeechService>(std::move(*made));
        };
    }
};

// A service whose saying waits until the test lets it go, as a service that stopped
// answering does.
class StuckService : public FakeSpeechService
{
public:
    using FakeSpeechService::FakeSpeechService;
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();

    void say(const QString &text) override
    {
        gate->acquire();
        FakeSpeechService::say(text);
    }
};

// An object of the speech thread's own, made there by the service's factory: once it answers,
// everything handed to that thread before it was asked has been done.
class SpeechThreadProbe
{
public:
    // Called by the factory, on the speech thread.
    void settle()
    {
        m_object = new QObject;
        QObject::connect(QThread::currentThread(), &QThread::finished, m_object, &QObject::deleteLater);
    }

    bool answers() const
    {
        const auto answered = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(m_object, [answered] { answered->release(); }, Qt::QueuedConnection);
        return answered->tryAcquire(1, EventWaits::BoundMs);
    }

private:
    QObject *m_object = nullptr;
};

} // namespace

// Speaking on a thread of its own, with the Japanese voice once the service has answered,
// however late.
class BackgroundSpeechEngineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aLateVoiceReadsTheTextAskedMeanwhile()
    {
        LateService late;
        BackgroundSpeechEngine speech(late.factory(ManyLocales()));
        QSignalSpy known(&speech, &SpeechEngine::voiceKnown);

        // Nothing waits for the service: asking returns at once, and the later text
        // replaces the earlier one.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(speech.voiceState(), SpeechEngine::VoiceState::Searching);
        speech.speak("たべる");
        speech.speak("のむ");
        QVERIFY(timer.elapsed() < NoWaitMs);
        QCOMPARE(speech.voiceName(), QString());

        late.answer->release();
        QTRY_COMPARE_WITH_TIMEOUT(known.count(), 1, 20000);
        QCOMPARE(speech.voiceState(), SpeechEngine::VoiceState::Found);
        QCOMPARE(speech.voiceName(), QString("Japanese"));
        QTRY_COMPARE(late.notes->saidTexts(), (QList<Said>{{"のむ", JapaneseJapan, "Japanese"}}));

        speech.speak("ねこ");
        QTRY_COMPARE(late.notes->saidTexts().size(), 2);
        QCOMPARE(late.notes->saidTexts().last(), (Said{"ねこ", JapaneseJapan, "Japanese"}));
        for (const QLocale &locale : late.notes->setLocales())
            QCOMPARE(locale.language(), QLocale::Japanese);
    }

    // Whatever the programs hand over, the service hears its words only, before the voice is
    // known and after; a text of symbols alone is not read at all.
    void theServiceHearsOnlyWords()
    {
        LateService late;
        BackgroundSpeechEngine speech(late.factory(ManyLocales()));
        QSignalSpy known(&speech, &SpeechEngine::voiceKnown);
        speech.speak("明日（あした）");
        speech.speak("（）");
        late.answer->release();
        QTRY_COMPARE_WITH_TIMEOUT(known.count(), 1, 20000);
        speech.speak("★");
        speech.speak("あ；い；");
        QTRY_COMPARE(late.notes->saidTexts().size(), 2);
        QCOMPARE(late.notes->saidTexts().at(0).text, QString("明日 あした"));
        QCOMPARE(late.notes->saidTexts().at(1).text, QString("あ、い"));
    }

    void stopDropsTheTextAskedMeanwhile()
    {
        LateService late;
        BackgroundSpeechEngine speech(late.factory(ManyLocales()));
        QSignalSpy known(&speech, &SpeechEngine::voiceKnown);
        speech.speak("たべる");
        speech.stop();
        late.answer->release();
        QTRY_COMPARE_WITH_TIMEOUT(known.count(), 1, 20000);
        QCOMPARE(speech.voiceState(), SpeechEngine::VoiceState::Found);
        // The thread says nothing: anything it had to say it said before it reported.
        QVERIFY(late.notes->saidTexts().isEmpty());
    }

    // Without a Japanese voice nothing is read, not in the desktop's language either, and the
    // service stays where it was.
    void withoutJapaneseVoiceNothingIsSpoken_data()
    {
        QTest::addColumn<bool>("available");
        QTest::newRow("service without Japanese") << true;
        QTest::newRow("no service") << false;
    }
    void withoutJapaneseVoiceNothingIsSpoken()
    {
        QFETCH(bool, available);
        auto service = std::make_unique<FakeSpeechService>(ManyLocales(false), Chinese);
        service->available = available;
        const auto notes = service->notes();
        auto made = std::make_shared<std::unique_ptr<FakeSpeechService>>(std::move(service));
        SpeechThreadProbe probe;
        BackgroundSpeechEngine speech([made, &probe] {
            probe.settle();
            return std::unique_ptr<SpeechService>(std::move(*made));
        });
        QSignalSpy known(&speech, &SpeechEngine::voiceKnown);
        speech.speak("たべる");
        QTRY_COMPARE_WITH_TIMEOUT(known.count(), 1, 20000);
        QCOMPARE(speech.voiceState(), SpeechEngine::VoiceState::Missing);
        QCOMPARE(speech.voiceName(), QString());
        speech.speak("のむ");
        speech.stop();
        QVERIFY(probe.answers()); // anything wrongly handed to the thread has been done
        QVERIFY(notes->saidTexts().isEmpty());
        QVERIFY(notes->setLocales().isEmpty());
        QCOMPARE(notes->current(), Chinese);
    }

    void aStuckServiceHoldsUpNeitherSpeakingNorTheEnd()
    {
        auto service = std::make_unique<StuckService>(ManyLocales(), Chinese);
        const auto gate = service->gate;
        const auto notes = service->notes();
        auto made = std::make_shared<std::unique_ptr<StuckService>>(std::move(service));
        auto speech = std::make_unique<BackgroundSpeechEngine>(
            [made] { return std::unique_ptr<SpeechService>(std::move(*made)); });
        QTRY_COMPARE_WITH_TIMEOUT(speech->voiceState(), SpeechEngine::VoiceState::Found, 20000);

        QElapsedTimer timer;
        timer.start();
        speech->speak("ねこ");
        speech->stop();
        speech->speak("いぬ");
        QVERIFY(timer.elapsed() < NoWaitMs);
        gate->release(2);
        QTRY_COMPARE(notes->saidTexts().size(), 2);
        QCOMPARE(notes->saidTexts().at(1).text, QString("いぬ"));

        speech->speak("ずっと");
        timer.restart();
        speech.reset();
        QVERIFY(timer.elapsed() < NoWaitMs);
        gate->release(); // the thread ends on its own
    }
};

YOMIRA_TEST(BackgroundSpeechEngineTest)
#include "tst_BackgroundSpeechEngine.moc"
