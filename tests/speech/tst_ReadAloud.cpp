#include "DictionaryProgram.h"
#include "DrillBar.h"
#include "DrillProgram.h"
#include "DrillSession.h"
#include "DrillSettings.h"
#include "DrillTexts.h"
#include "FakeMessageBoxes.h"
#include "FakeUrlOpener.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "PrivateSpeechDispatcher.h"
#include "ShippedInstallation.h"
#include "SpeakableText.h"
#include "SpeechEngine.h"
#include "SystemSpeechEngine.h"
#include "TestRegistry.h"
#include "VoiceCheckWindow.h"
#include "pages/PageFrame.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Listing speech-dispatcher's voices alone took 4 to 17 s on a loaded machine.
constexpr int AnswerMs = 120000;

} // namespace

// The voice check, the dictionary program and the drill with the real speech engine and a
// speech-dispatcher of the test's own with espeak-ng: each finds the Japanese voice, and
// what it reads reaches espeak-ng in Japanese, whatever the desktop's language (the test
// runs under LANG=zh_CN.UTF-8 and C.UTF-8), as words only: speech-dispatcher, which reads
// brackets and symbols by name as a desktop's does, finds nothing to name.
class ReadAloudTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QByteArray lang = qgetenv("LANG");
        if (lang.startsWith("zh_CN"))
            QCOMPARE(QLocale::system().language(), QLocale::Chinese);
        // Only a machine without speech-dispatcher skips; where it is installed, it has to
        // start and speak.
        if (!PrivateSpeechDispatcher::isInstalled())
            QSKIP("speech-dispatcher is not installed");
        QString why;
        QVERIFY2(m_daemon.start(&why), qPrintable(why));
    }

    void voiceCheckFindsTheJapaneseVoice()
    {
        const auto engine = MakeSystemSpeechEngine();
        VoiceCheckWindow window(*engine);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.message().startsWith("已找到日语语音："), AnswerMs);
        QCOMPARE(window.exitCode(), 0);
        QTest::mouseClick(window.listenButton(), Qt::LeftButton);
        expectReadAsWordsInJapanese(VoiceCheckWindow::sampleSentence());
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
        expectReadAsWordsInJapanese(text);
    }

    // A word with an accent and an example of it: the word is read without its accent.
    void drillReadsItsWordAndExampleInJapanese()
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
        DrillSession *session = program.session();
        QSignalSpy built(session, &DrillSession::wordListBuilt);
        QVERIFY(built.wait(60000));

        // The drill's range: the first word of the list with an accent and an example.
        const WordList &words = session->words();
        int wordNo = words.firstWordNo();
        while (wordNo <= words.lastWordNo()
               && (words.entry(wordNo).yindiao.isEmpty() || EntryExamples(words.entry(wordNo)).examples.value(0).isEmpty()))
            ++wordNo;
        QVERIFY2(wordNo <= words.lastWordNo(), "no word of the shipped list has an accent and an example");
        const EntryRecord entry = words.entry(wordNo);
        using namespace DrillSettings;
        program.settings().setValue(FirstWord, QString::number(wordNo));
        program.settings().setValue(LastWord, QString::number(wordNo));
        program.settings().setValue(ShowExamples, "TRUE");
        program.settings().setValue(TypingSpeed, "10");
        session->clampToWordList();

        // Words shown before the voice is known give way to the next one: play once it is.
        QTRY_COMPARE_WITH_TIMEOUT(speech->voiceState(), SpeechEngine::VoiceState::Found, AnswerMs);
        Q_EMIT program.bar()->stripPane()->linkClicked("|RKQ-B");
        const QString word = WordSpeechText(entry);
        QTRY_COMPARE_WITH_TIMEOUT(session->state().speechText, word, 20000);
        expectReadAsWordsInJapanese(word);
        QVERIFY2(!SpeakableText(word).contains(entry.yindiao), qPrintable(word + " is read with its accent"));
        const QString example = ExampleSpeechText(EntryExamples(entry).examples.first());
        QTRY_COMPARE_WITH_TIMEOUT(session->state().speechText, example, 60000);
        expectReadAsWordsInJapanese(example);

        Q_EMIT program.bar()->stripPane()->linkClicked("|RKQ-X");
        QTRY_COMPARE(exits.count(), 1);
    }

    // Numbers in circles, in brackets and with a full stop, and numbers grouped by commas,
    // reach espeak-ng as their digits, each number whole.
    void numbersReachTheVoiceAsNumbers()
    {
        const auto engine = MakeSystemSpeechEngine();
        QTRY_COMPARE_WITH_TIMEOUT(engine->voiceState(), SpeechEngine::VoiceState::Found, AnswerMs);
        const QString asked = "③番、❸番、➂番、⓫番、⑴番、㈠番、⒈番、㊀番、1,000円、１，５００円、1.5キロ";
        engine->speak(asked);
        expectReadAsWordsInJapanese(asked);
        QVERIFY(SpeakableText(asked).contains("1000円"));
    }

    void cleanupTestCase()
    {
        // What espeak-ng was given in the whole run: no bracket, symbol or number sign read by
        // name, no number cut before its thousands.
        static const QRegularExpression namedOrCut("カッコ|セミコロン|カギ|ナカテン|ナミセン|スラッシュ|コンマ|ピリオド"
                                                   "|マル ?[0-9]|\\d ,\\d");
        const QStringList log = m_daemon.moduleLog().split('\n');
        for (const QString &line : log) {
            if (line.contains("Requested data:"))
                QVERIFY2(!line.contains(namedOrCut), qPrintable(line));
        }
    }

private:
    // `asked`, as a program hands it over, reaches espeak-ng as its words (SpeakableText) and
    // in Japanese: speech-dispatcher found nothing in it to read by name or to drop.
    void expectReadAsWordsInJapanese(const QString &asked)
    {
        const QString text = SpeakableText(asked);
        QVERIFY2(!text.isEmpty(), qPrintable(asked));
        if (!QTest::qWaitFor([&] { return !m_daemon.languageOf(text).isEmpty(); }, AnswerMs)) {
            const QStringList log = m_daemon.moduleLog().split('\n');
            QFAIL(qPrintable("espeak-ng was not given " + text + " (asked: " + asked + "); its log ends:\n"
                             + log.mid(qMax(0, log.size() - 30)).join('\n')));
        }
        const QString language = m_daemon.languageOf(text);
        QVERIFY2(language.startsWith("ja"), qPrintable(text + " was read in " + language));
    }

    PrivateSpeechDispatcher m_daemon;
};

YOMIRA_TEST(ReadAloudTest)
#include "tst_ReadAloud.moc"
