#include "BackgroundSpeechEngine.h"
#include "FakeSpeech.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

// A fake engine whose speaking waits until the test lets it go, as a service that stopped
// answering does; it notes the thread it is used on.
class StuckSpeech : public FakeSpeech
{
public:
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    std::shared_ptr<QStringList> heard = std::make_shared<QStringList>();
    QThread *madeOn = QThread::currentThread();

    void speak(const QString &text) override
    {
        gate->acquire();
        heard->append(text);
    }
};

} // namespace

// Speaking on a thread of its own: a service that hangs holds up only that thread.
class BackgroundSpeechEngineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void voicesAndWorkReachTheEngine()
    {
        StuckSpeech *engine = nullptr;
        auto speech = std::make_unique<BackgroundSpeechEngine>([&engine] {
            auto made = std::make_unique<StuckSpeech>();
            made->offered = {{"en", QLocale::English}, {"ja", QLocale::Japanese}};
            engine = made.get();
            return made;
        });
        QCOMPARE(speech->voices().size(), 2);
        QCOMPARE(speech->voices().at(1).language, QLocale::Japanese);
        QVERIFY(engine->madeOn != QThread::currentThread());
        QVERIFY(speech->selectVoice(1));
        QVERIFY(!speech->selectVoice(2));
        const auto gate = engine->gate;
        const auto heard = engine->heard;

        // Speaking returns at once, even while the engine is held up.
        QElapsedTimer timer;
        timer.start();
        speech->speak("ねこ");
        speech->stop();
        speech->speak("いぬ");
        QVERIFY(timer.elapsed() < 100);
        gate->release(2);
        QTRY_COMPARE(*heard, (QStringList{"ねこ", "いぬ"}));
        QTRY_COMPARE(engine->selected, 1);
    }

    void aHeldUpEngineDoesNotHoldUpTheEnd()
    {
        std::shared_ptr<QSemaphore> gate;
        auto speech = std::make_unique<BackgroundSpeechEngine>([&gate] {
            auto made = std::make_unique<StuckSpeech>();
            gate = made->gate;
            return made;
        });
        QVERIFY(speech->voices().isEmpty());
        speech->speak("ずっと");
        QElapsedTimer timer;
        timer.start();
        speech.reset();
        QVERIFY(timer.elapsed() < 2000);
        gate->release(); // the thread ends on its own
    }

    void anEngineSlowToStartLeavesNoVoices()
    {
        QSemaphore gate;
        BackgroundSpeechEngine speech(
            [&gate] {
                gate.acquire();
                return std::make_unique<FakeSpeech>();
            },
            100);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(speech.voices().isEmpty());
        QVERIFY(timer.elapsed() < 1000);
        QVERIFY(!speech.selectVoice(0));
        gate.release();
    }
};

YOMIRA_TEST(BackgroundSpeechEngineTest)
#include "tst_BackgroundSpeechEngine.moc"
