#include "FakeSpeech.h"
#include "ManualClock.h"
#include "TestRegistry.h"
#include "VoiceCheckWindow.h"

#include <QPushButton>
#include <QTest>

namespace {

using VoiceState = SpeechEngine::VoiceState;

void checkFound(const VoiceCheckWindow &window, const QString &voice)
{
    QCOMPARE(window.exitCode(), 0);
    QVERIFY(window.message().startsWith("已找到日语语音：" + voice));
    QVERIFY(window.installCommand().isEmpty());
    QVERIFY(window.listenButton());
}

void checkMissing(const VoiceCheckWindow &window)
{
    QCOMPARE(window.exitCode(), 1);
    QVERIFY(window.message().contains("没有找到日语语音"));
    QVERIFY(window.message().contains("speech-dispatcher"));
    QCOMPARE(window.installCommand(), QString("sudo apt-get install speech-dispatcher-espeak-ng"));
    QVERIFY(!window.listenButton());
}

void checkStillChecking(const VoiceCheckWindow &window)
{
    QCOMPARE(window.message(), QString("正在检查语音……"));
    QCOMPARE(window.exitCode(), 1);
    QVERIFY(window.installCommand().isEmpty());
    QVERIFY(!window.listenButton());
}

} // namespace

// The voice check: what it says while the speech service has not answered, when it answers
// with or without a Japanese voice, and when it does not answer at all; what it offers and
// what it ends with.
class VoiceCheckTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answer_data()
    {
        QTest::addColumn<bool>("answeredBeforeOpening");
        QTest::addColumn<QString>("voice"); // empty: no Japanese voice
        QTest::newRow("voice known before the window opens") << true << "Japanese <b>";
        QTest::newRow("no voice, known before the window opens") << true << "";
        QTest::newRow("voice known 6 s after the window opened") << false << "Japanese";
        QTest::newRow("no voice, known 6 s after the window opened") << false << "";
    }
    void answer()
    {
        QFETCH(bool, answeredBeforeOpening);
        QFETCH(QString, voice);
        ManualClock clock;
        FakeSpeech speech;
        speech.state = VoiceState::Searching;
        if (answeredBeforeOpening)
            speech.answer(voice);

        VoiceCheckWindow window(speech, clock.factory());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, EventWaits::BoundMs));
        if (!answeredBeforeOpening) {
            checkStillChecking(window);
            clock.advance(6000);
            checkStillChecking(window);
            speech.answer(voice);
        }
        if (voice.isEmpty()) {
            checkMissing(window);
        } else {
            checkFound(window, voice);
            QVERIFY(speech.spoken.isEmpty());
            QTest::mouseClick(window.listenButton(), Qt::LeftButton);
            QCOMPARE(speech.spoken, QStringList{VoiceCheckWindow::sampleSentence()});
        }
        // The answer stands: no give-up follows it.
        clock.advance(VoiceCheckWindow::NoAnswerMs);
        QVERIFY(!window.message().contains("没有回应"));
    }

    // Only 30 s without an answer make the check give up, and it says the service did not
    // answer, not that the voice is missing; an answer that comes later still counts.
    void noAnswer()
    {
        ManualClock clock;
        FakeSpeech speech;
        speech.state = VoiceState::Searching;
        VoiceCheckWindow window(speech, clock.factory());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, EventWaits::BoundMs));

        clock.advance(VoiceCheckWindow::NoAnswerMs - 1);
        checkStillChecking(window);
        clock.advance(1);
        QVERIFY(window.message().contains("speech-dispatcher"));
        QVERIFY(window.message().contains("30 秒内没有回应"));
        QVERIFY(!window.message().contains("没有找到日语语音"));
        QVERIFY(window.installCommand().isEmpty());
        QCOMPARE(window.exitCode(), 1);

        speech.answer("Japanese");
        checkFound(window, "Japanese");
    }
};

YOMIRA_TEST(VoiceCheckTest)
#include "tst_VoiceCheck.moc"
