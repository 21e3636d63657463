#include "BackgroundSpeechEngine.h"
#include "FakeSpeechService.h"
#include "TestRegistry.h"

#include <QAtomicInt>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// An engine made to wait for the program (the dictionary program starts its speech service
// once its first screen is up) makes its service only when asked, by the program or by a
// text to read, and then once.
class SpeechStartWhenAskedTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theServiceIsMadeOnceWhenAsked_data()
    {
        QTest::addColumn<bool>("askedByText");
        QTest::newRow("the program asks") << false;
        QTest::newRow("a text to read asks") << true;
    }
    void theServiceIsMadeOnceWhenAsked()
    {
        QFETCH(bool, askedByText);
        auto service = std::make_unique<FakeSpeechService>(ManyLocales(), QLocale(QLocale::Chinese, QLocale::China));
        const auto notes = service->notes();
        auto made = std::make_shared<std::unique_ptr<FakeSpeechService>>(std::move(service));
        const auto makings = std::make_shared<QAtomicInt>(0);
        BackgroundSpeechEngine speech(
            [made, makings] {
                makings->fetchAndAddOrdered(1);
                return std::unique_ptr<SpeechService>(std::move(*made));
            },
            SpeechEngine::Start::WhenAsked);
        QSignalSpy known(&speech, &SpeechEngine::voiceKnown);

        // Not asked yet: the service is not made, however long the engine waits.
        QVERIFY(!known.wait(500));
        QCOMPARE(makings->loadAcquire(), 0);
        QCOMPARE(speech.voiceState(), SpeechEngine::VoiceState::Searching);

        if (askedByText)
            speech.speak("たべる");
        else
            speech.lookForVoice();
        speech.lookForVoice();
        QVERIFY(known.wait(20000));
        QCOMPARE(speech.voiceState(), SpeechEngine::VoiceState::Found);
        QCOMPARE(makings->loadAcquire(), 1);
        if (askedByText)
            QTRY_COMPARE(notes->saidTexts().size(), 1);
        else
            QVERIFY(notes->saidTexts().isEmpty());
    }
};

YOMIRA_TEST(SpeechStartWhenAskedTest)
#include "tst_SpeechStartWhenAsked.moc"
