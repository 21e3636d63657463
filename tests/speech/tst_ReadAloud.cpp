#include "DictionaryProgram.h"
#include "DrillBar.h"
#include "DrillProgram.h"
#include "DrillSession.h"
#include "FakeMessageBoxes.h"
#include "FakeUrlOpener.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "PrivateSpeechDispatcher.h"
#include "ShippedInstallation.h"
#include "SpeechEngine.h"
#include "SystemSpeechEngine.h"
#include "TestRegistry.h"
#include "VoiceCheckWindow.h"
#include "pages/PageFrame.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Listing speech-dispatcher's voices alone took 4 to 17 s on a loaded machine.
constexpr int AnswerMs = 120000;

} // namespace

// The voice check, the dictionary program and the drill with the real speech engine and a
// speech-dispatcher of the test's own with espeak-ng: each finds the Japanese voice, and
// what it reads reaches speech-dispatcher in Japanese, whatever the desktop's language (the
// test runs under LANG=zh_CN.UTF-8 and C.UTF-8).
class ReadAloudTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QByteArray lang = qgetenv("LANG");
        if (lang.startsWith("zh_CN"))
            QCOMPARE(QLocale::system().language(), QLocale::Chinese);
        QString why;
        if (!m_daemon.start(&why))
            QSKIP(qPrintable(QStringLiteral("speech-dispatcher cannot start here: ") + why));
    }

    void voiceCheckFindsTheJapaneseVoice()
    {
        const auto engine = MakeSystemSpeechEngine();
        VoiceCheckWindow window(*engine);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.message().startsWith("已找到日语语音："), AnswerMs);
        QCOMPARE(window.exitCode(), 0);
        QTest::mouseClick(window.listenButton(), Qt::LeftButton);
        expectReadInJapanese(VoiceCheckWindow::sampleSentence());
    }

    void dictionaryReadsTheEntryInJapanese()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        DictionaryProgram program(root.path(), MakeSystemSpeechEngine());
        QVERIFY2(program.start(), qPrintable(program.error()));
        MainWindow *window = program.window();
        window->toolbarPane()->setFieldValue("T1", "たべる");
        program.searchTypedText();
        QTRY_VERIFY_WITH_TIMEOUT(window->mainBody().contains("检索结果"), 20000);
        const QString results = window->mainBody();
        const qsizetype at = results.indexOf("|RIHAN-");
        QVERIFY(at > 0);
        QString entry = results.mid(at, results.indexOf('"', at) - at);
        program.RunLinkCommand(entry);
        QTRY_COMPARE_WITH_TIMEOUT(program.frame()->pageKind(), int(PageFrame::PageKindEntry), 20000);

        // 朗读, as soon as the entry shows: the voice may well not be known yet.
        QSignalSpy asked(window, &MainWindow::speakRequested);
        QString readAloud = "|LANGDU";
        program.RunLinkCommand(readAloud);
        QTRY_COMPARE(asked.count(), 1);
        const QString text = asked.first().first().toString();
        QVERIFY(!text.isEmpty());
        expectReadInJapanese(text);
    }

    void drillReadsItsFirstWordInJapanese()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        FakeMessageBoxes messages;
        FakeUrlOpener urls;
        auto engine = MakeSystemSpeechEngine();
        const SpeechEngine *speech = engine.get();
        DrillProgram program(root.filePath("REKALLO") + "/", std::move(engine), messages, urls);
        QSignalSpy exits(&program, &DrillProgram::exitRequested);
        QVERIFY2(program.start(), qPrintable(program.error()));
        QSignalSpy built(program.session(), &DrillSession::wordListBuilt);
        QVERIFY(built.wait(60000));

        // Words shown before the voice is known give way to the next one: play once it is.
        QTRY_COMPARE_WITH_TIMEOUT(speech->voiceState(), SpeechEngine::VoiceState::Found, AnswerMs);
        Q_EMIT program.bar()->stripPane()->linkClicked("|RKQ-B");
        QTRY_VERIFY_WITH_TIMEOUT(!program.session()->state().speechText.isEmpty(), 20000);
        const QString text = program.session()->state().speechText;
        expectReadInJapanese(text);

        Q_EMIT program.bar()->stripPane()->linkClicked("|RKQ-X");
        QTRY_COMPARE(exits.count(), 1);
    }

private:
    void expectReadInJapanese(const QString &text)
    {
        if (!QTest::qWaitFor([&] { return !m_daemon.languageOf(text).isEmpty(); }, AnswerMs)) {
            const QStringList log = m_daemon.moduleLog().split('\n');
            QFAIL(qPrintable("speech-dispatcher was not asked to read " + text + "; its module's log ends:\n"
                             + log.mid(qMax(0, log.size() - 30)).join('\n')));
        }
        const QString language = m_daemon.languageOf(text);
        QVERIFY2(language.startsWith("ja"), qPrintable(text + " was read in " + language));
    }

    PrivateSpeechDispatcher m_daemon;
};

YOMIRA_TEST(ReadAloudTest)
#include "tst_ReadAloud.moc"
