/*
 * Plays the drill on a manual clock and compares what reaches the typewriter, step by step. Each
 * test has SessionMachine build a temporary installation from its entries and settings, presses
 * play through the strip link, and runs the clock until enough hand-overs are noted. Time passes
 * only when the test advances it, so the order and the number of ticks can be checked exactly.
 */
#include "DrillTexts.h"
#include "SessionMachine.h"
#include "TestRegistry.h"

#include <QTest>

using namespace DrillSettings;
using HandOver = SessionMachine::HandOver;

namespace {

// A word with two meanings and two examples. Both examples carry the number of meaning 1.1, so the
// second meaning has none of its own.
EntryRecord cat()
{
    EntryRecord e;
    e.jiaming = "ねこ";
    e.hanzi = "猫";
    e.yindiao = "1";
    e.cixing = "[1]名词";
    e.jieshi = "[1.1]猫。[1.2]猫一样的人。";
    e.liju = "[1.1.1]ねこがいる。[1.1.2]ガスの猫";
    e.lijujieshi = "[1.1.1]有猫。[1.1.2]煤气猫";
    e.fenlei = "动物";
    return DictionaryAppender::storedFromTyped(e);
}

} // namespace

// The drill cycle as its timer runs: what is handed to the typewriter, in which order.
class DrillCycleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void phasesOfOneWord()
    {
        SessionMachine m;
        QVERIFY(m.make({cat(), DrillFixture::typed("いぬ", "犬")}, {{ShowExamples, "TRUE"}}));
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilHandOvers(8));
        // Each word goes through word, part of speech and meaning, then pairs of example and
        // translation. いぬ has no examples, yet one empty pair is handed over. It comes first
        // although cat() was given first. The meanings of ねこ lose their numbers and are joined by
        // "；".
        const QList<HandOver> expected = {
            {DrillState::WordTyped, "いぬ[犬]"},     {DrillState::PartOfSpeechTyped, "名词"},
            {DrillState::MeaningTyped, "いぬ的意思"}, {DrillState::ExampleTyped, ""},
            {DrillState::TranslationTyped, ""},      {DrillState::WordTyped, "ねこ[猫]"},
            {DrillState::PartOfSpeechTyped, "名词"}, {DrillState::MeaningTyped, "猫。；猫一样的人。"},
        };
        QCOMPARE(m.handOvers, expected);
        QVERIFY(m.runUntilHandOvers(12));
        const QList<HandOver> examples = {
            {DrillState::ExampleTyped, "ねこがいる。"}, {DrillState::TranslationTyped, "有猫。"},
            {DrillState::ExampleTyped, "ガスの猫"},     {DrillState::TranslationTyped, "煤气猫"},
        };
        QCOMPARE(m.handOvers.mid(8), examples);
        // Words and examples are read aloud; an empty example is not.
        m.clock.advance(1000);
        // A word is spoken in its written form, 犬 and not いぬ[犬].
        QCOMPARE(m.speech.spoken, (QStringList{"犬", "猫", "ねこがいる。", "ガスの猫"}));
        // Then the first word again, the list having two.
        QVERIFY(m.runUntilWords(3));
        QCOMPARE(m.words().last(), QString("いぬ[犬]"));
    }

    void showingsPerWord_data()
    {
        QTest::addColumn<QString>("repeats");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("three") << "3" << QStringList{"w00001", "w00001", "w00001", "w00002", "w00002"};
        // Each word is shown once, so the list of two goes round: 1, 2, 1, 2, 1.
        QTest::newRow("empty counts as none") << "" << QStringList{"w00001", "w00002", "w00001", "w00002", "w00001"};
    }
    void showingsPerWord()
    {
        QFETCH(QString, repeats);
        QFETCH(QStringList, words);
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(2), {{Repeats, "1"}}));
        // The clamp of the build has run; the setting is read at every showing.
        m.settings->setValue(Repeats, repeats);
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilWords(5));
        QCOMPARE(m.words().mid(0, 5), words);
    }

    void rangeInListOrderStartsAtItsEnd()
    {
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(250), {{FirstWord, "100"}, {LastWord, "200"}}));
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilWords(4));
        // A range that starts at 1 opens with word 1, as in the other tests here. This one opens
        // with its last word, 200, and then goes round to 100 and upwards.
        QCOMPARE(m.words(), (QStringList{"w00200", "w00100", "w00101", "w00102"}));
    }

    void randomOrderBeyond32767()
    {
        SessionMachine m;
        // 32767 is the largest signed 16-bit number; a word number kept in such a type would fail
        // on this list.
        QVERIFY(m.make(DrillFixture::numbered(40000), {{RandomOrder, "TRUE"}}));
        QCOMPARE(m.session->words().lastWordNo(), 40000);
        // r x (last - first) + first, rounded a half to even.
        m.randoms << 0.99 << 0.75 << 0.0 << 0.999999 << 0.5;
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilWords(5));
        // The opening word 1 takes no random number. Then 0.99 x 39999 + 1 = 39600.01 gives 39600,
        // 0.75 gives 30000.25 and so 30000, 0.0 gives 1, and 0.999999 gives 39999.96 and so 40000.
        QCOMPARE(m.words(), (QStringList{"w00001", "w39600", "w30000", "w00001", "w40000"}));
    }

    void emptyListTypesItsNoticeAndStops()
    {
        SessionMachine m;
        // The entry's own category is 动物, so this source matches nothing: the build succeeds with
        // an empty list, which is not the same as a failed build.
        QVERIFY(m.make({cat()}, {{Source, "没有这个分类"}}));
        QVERIFY(m.session->words().isEmpty());
        // The second round shows that the stop leaves the drill ready to be played again, with one
        // more notice for each press.
        for (int play = 0; play < 2; ++play) {
            m.follow("|RKQ-B");
            QVERIFY(m.session->state().running);
            QVERIFY(m.panes.strip.contains("images/pause.png"));
            QVERIFY(m.runUntilHandOvers(play + 1));
            // Notices travel as the part-of-speech step, so words() does not count them.
            QCOMPARE(m.handOvers.last(), (HandOver{DrillState::PartOfSpeechTyped, EmptyListNotice()}));
            QVERIFY(!m.session->cycleTimer().isActive());
            QVERIFY(!m.session->state().running);
            QCOMPARE(m.panes.strip, SessionMachine::stripPage());
            m.clock.advance(10000);
            QCOMPARE(m.handOvers.size(), play + 1);
        }
    }

    void failedBuildNamesTheFailure()
    {
        SessionMachine m;
        // This first build succeeds. The dictionary is removed only afterwards, so the failure
        // comes from the rebuild.
        QVERIFY(m.make({cat()}));
        QVERIFY(QFile::remove(m.installation.mergedDictionary()));
        m.session->buildWordListNow();
        const QString notice = FailedListNotice("找不到主词典 data.ymr");
        // Typed at once, without play ...
        QCOMPARE(m.session->state().tickerText, notice);
        m.clock.advance(20000);
        QVERIFY(m.panes.tickerBodies.filter("找不到主词典").size() > 0);
        // Once: then the ticker shows what a build leaves on it.
        QVERIFY(!m.session->state().typingBusy);
        QVERIFY(m.panes.ticker().endsWith(ReadyText() + "</p>"));
        // ... and again, instead of the empty-list notice, when play finds no words.
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilHandOvers(1));
        QCOMPARE(m.handOvers.last(), (HandOver{DrillState::PartOfSpeechTyped, notice}));
    }

    void emptyPartOfSpeechIsHandedOverEmpty()
    {
        EntryRecord entry = cat();
        entry.cixing.clear();
        SessionMachine m;
        QVERIFY(m.make({entry}));
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilHandOvers(3));
        // The empty step is not skipped: it keeps its place between the word and the meaning.
        QCOMPARE(m.handOvers[1], (HandOver{DrillState::PartOfSpeechTyped, ""}));
        QCOMPARE(m.handOvers[2].step, int(DrillState::MeaningTyped));
    }

    void examplesOffKeepTheBarStill()
    {
        SessionMachine m;
        QVERIFY(m.make({cat()}, {{ShowExamples, "FALSE"}}));
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilWords(2));
        // Word, part of speech, meaning, and then the same word again, as the list has just one;
        // no example step comes between.
        QCOMPARE(m.handOvers.size(), 4);
        QCOMPARE(m.handOvers[2].step, int(DrillState::MeaningTyped));
        // After the meaning: one still tick for each of the two examples and one more.
        QString afterMeaning = m.ticks.split('H').value(3);
        // Piece 0 lies before the first H, so piece 3 holds the ticks between the meaning and the
        // next word. Without the W ticks spent typing the meaning, three idle ones remain.
        QCOMPARE(afterMeaning.remove('W'), QString("III"));
    }
};

YOMIRA_TEST(DrillCycleTest)
#include "tst_DrillCycle.moc"
