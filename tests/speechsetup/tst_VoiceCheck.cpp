#include "FakeSpeech.h"
#include "TestRegistry.h"
#include "VoiceCheckWindow.h"

#include <QPushButton>
#include <QTest>

// The voice check with and without a Japanese voice: what it says, what it offers and
// what it ends with.
class VoiceCheckTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void check_data()
    {
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<int>("japanese"); // the voice found, or -1
        QTest::newRow("Japanese voice after others")
            << QList<int>{QLocale::English, QLocale::Chinese, QLocale::Japanese, QLocale::Japanese} << 2;
        QTest::newRow("no Japanese voice") << QList<int>{QLocale::English, QLocale::Chinese} << -1;
        QTest::newRow("no voices at all") << QList<int>{} << -1;
    }
    void check()
    {
        QFETCH(QList<int>, languages);
        QFETCH(int, japanese);
        FakeSpeech speech;
        for (int i = 0; i < languages.size(); ++i)
            speech.offered.append({QString("voice <%1>").arg(i), QLocale::Language(languages[i])});

        VoiceCheckWindow window(speech);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        if (japanese < 0) {
            QCOMPARE(window.exitCode(), 1);
            QVERIFY(window.message().contains("没有找到日语语音"));
            QVERIFY(window.message().contains("speech-dispatcher"));
            QCOMPARE(window.installCommand(), QString("sudo apt-get install speech-dispatcher-espeak-ng"));
            QVERIFY(!window.listenButton());
            QCOMPARE(speech.selected, -1);
            return;
        }
        QCOMPARE(window.exitCode(), 0);
        QCOMPARE(speech.selected, japanese);
        QVERIFY(window.message().startsWith(QString("已找到日语语音：voice <%1>").arg(japanese)));
        QVERIFY(window.installCommand().isEmpty());
        QVERIFY(speech.spoken.isEmpty());
        QVERIFY(window.listenButton());
        QTest::mouseClick(window.listenButton(), Qt::LeftButton);
        QCOMPARE(speech.spoken, QStringList{VoiceCheckWindow::sampleSentence()});
    }
};

YOMIRA_TEST(VoiceCheckTest)
#include "tst_VoiceCheck.moc"
