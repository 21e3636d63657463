/*
 * Drives a whole drill session with strip links and a clock that the tests advance themselves, and
 * checks how marking a word changes the notebook file. The main test is a table of scripts: run()
 * turns each step into a link, a wait or an outside change to the file, typing() records the
 * ticker text after it, and the notebook's rows are compared at the end. Marking asks a question
 * first, and the drill changes the file only when yes answers it. The remaining tests look closer
 * at the question, the notice and the link's label.
 */
#include "ControlStrip.h"
#include "DrillTexts.h"
#include "SessionMachine.h"
#include "TestRegistry.h"

#include <QTest>

using namespace DrillSettings;

namespace {

// Stands for a notebook file that does not exist, both as the starting state and as the expected
// result; an empty list means a file without rows.
const QString NoFile = "<no file>";

// What the ticker is typing: "?" in front of a pending question, "!" in front of a notice.
QString typing(const DrillState &state)
{
    switch (state.notice) {
    case DrillState::Notice::Question:
        return "?" + state.tickerText;
    case DrillState::Notice::Once:
        return "!" + state.tickerText;
    case DrillState::Notice::None:
        break;
    }
    return state.tickerText;
}

// The notebook file changed behind the drill's back, as the dictionary program changes it.
bool changeNotebook(const QString &path, const QString &sql, const QVariantList &values = {})
{
    // A connection of its own, closed before the step counts as done, so that the change is
    // complete when the drill next looks at the file.
    Database db;
    return db.open(path) && db.execute(sql, values) && db.close();
}

} // namespace

// The mark link with yes and no: the questions and notices typed, and the rows of the
// notebook file afterwards.
class NotebookMarksTest : public QObject
{
    Q_OBJECT

    // Runs one step of a table row; false when the step could not be taken.
    static bool run(SessionMachine &m, const QString &step)
    {
        // Must refer to the session's live state, since the idle loop below reads it again after
        // every millisecond it advances.
        const DrillState &state = m.session->state();
        if (step == "play" || step == "pause")
            m.follow("|RKQ-B");
        else if (step == "mark")
            m.follow("|RKQ-SHENG");
        else if (step == "yes")
            m.follow("|RKQ-Y");
        else if (step == "no")
            m.follow("|RKQ-N");
        else if (step == "next")
            m.follow("|RKQ-C");
        else if (step == "settings")
            m.follow("|RKQ-SETUP");
        else if (step == "word") {
            const qsizetype words = m.words().size();
            return m.runUntilWords(int(words) + 1);
        } else if (step == "idle") {
            // Typed to its end, the next hand-over not yet made.
            for (int ms = 0; state.typingBusy && ms < 60000; ++ms)
                m.clock.advance(1);
            // Advancing by single milliseconds stops right where the typing ends; a larger step
            // could run past the gap into the next hand-over. The active cycle timer shows that
            // this hand-over is still to come.
            return !state.typingBusy && m.session->cycleTimer().isActive();
        } else if (step == "wait")
            m.clock.advance(2000);
        else if (step == "gone")
            return changeNotebook(m.installation.notebook(), "DELETE FROM tnewword");
        else if (step.startsWith("added:"))
            return changeNotebook(m.installation.notebook(), "INSERT INTO tnewword (newword) VALUES (?)",
                                  {step.mid(6)});
        else
            return false;
        // Says only that the step was carried out. Whether a link had an effect shows in the row's
        // "typed" column.
        return true;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a word source set by one
    // row does not reach the next.
    void init()
    {
        DrillFixture::resetSettings();
    }

    void sequences_data()
    {
        // "typed" holds one entry for each entry of "steps": the ticker text right after that
        // step. "rows" is the notebook at the end.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("notebook");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("rows");

        const QString cat = "ねこ[猫]";
        // The stored key has the reading, %, the written form and |RH, unlike the bracketed form
        // shown in the ticker.
        const QString catKey = "ねこ%猫|RH";
        const QString addCat = "?是否确定将ねこ[猫]加入生词本？";
        const QString removeCat = "?是否确定将ねこ[猫]从生词本中删除？";
        const QString catThere = "!*ねこ[猫]已存在于生词本*";

        QTest::newRow("mark, yes") << AllWords << QStringList{} << QStringList{"play", "word", "mark", "yes"}
                                   << QStringList{"", cat, addCat, ""} << QStringList{catKey};
        QTest::newRow("mark, no") << AllWords << QStringList{} << QStringList{"play", "word", "mark", "no"}
                                  << QStringList{"", cat, addCat, ""} << QStringList{};
        // Notice and word form one text, so the word is typed again behind the notice and the
        // drill does not lose it.
        QTest::newRow("already there: notice in front of the word")
            << AllWords << QStringList{catKey} << QStringList{"play", "word", "mark"}
            << QStringList{"", cat, catThere + cat} << QStringList{catKey};
        // The key is found although only the case of RH differs, and the row stays as it was
        // written.
        QTest::newRow("already there in another letter case")
            << AllWords << QStringList{"ねこ%猫|rh"} << QStringList{"play", "word", "mark"}
            << QStringList{"", cat, catThere + cat} << QStringList{"ねこ%猫|rh"};
        QTest::newRow("yes twice adds once")
            << AllWords << QStringList{} << QStringList{"play", "word", "mark", "yes", "yes"}
            << QStringList{"", cat, addCat, "", ""} << QStringList{catKey};
        QTest::newRow("yes without a question") << AllWords << QStringList{} << QStringList{"play", "word", "yes"}
                                                << QStringList{"", cat, cat} << QStringList{};
        // The late yes shows that the question is really gone and not just hidden: nothing is
        // added.
        QTest::newRow("next ends the question as no")
            << AllWords << QStringList{} << QStringList{"play", "word", "mark", "next", "yes"}
            << QStringList{"", cat, addCat, "", ""} << QStringList{};
        QTest::newRow("settings end the question as no")
            << AllWords << QStringList{} << QStringList{"play", "word", "mark", "settings", "yes"}
            << QStringList{"", cat, addCat, "", ""} << QStringList{};
        // While paused, the mark link asks nothing, so the ticker text stays and the yes after it
        // has no question to answer.
        QTest::newRow("mark while paused") << AllWords << QStringList{}
                                           << QStringList{"play", "word", "pause", "mark", "yes"}
                                           << QStringList{"", cat, cat, cat, cat} << QStringList{};
        QTest::newRow("mark with an empty list")
            << "没有这个分类" << QStringList{} << QStringList{"play", "wait", "mark"}
            << QStringList{"", "!" + EmptyListNotice(), "!" + EmptyListNotice()} << QStringList{};
        // After "idle" nothing is being typed, yet the mark must still bring up its question. The
        // question then outlasts the two seconds of "wait" and can be answered.
        QTest::newRow("mark between two hand-overs is typed, not lost")
            << AllWords << QStringList{} << QStringList{"play", "word", "idle", "mark", "wait", "yes"}
            << QStringList{"", cat, cat, addCat, addCat, ""} << QStringList{catKey};
        // The notebook is checked again at yes, not only at the mark: the key added in between
        // gives the notice instead of a second row. Here the word does not follow the notice.
        QTest::newRow("added by the dictionary program while asking")
            << AllWords << QStringList{} << QStringList{"play", "word", "mark", "added:" + catKey, "yes"}
            << QStringList{"", cat, addCat, addCat, catThere} << QStringList{catKey};
        // With the notebook as source the same link asks about removal, and yes deletes this
        // word's row only.
        QTest::newRow("notebook source: removed") << NotebookWords << QStringList{catKey, "いぬ%犬|RH"}
                                                  << QStringList{"play", "word", "mark", "yes"}
                                                  << QStringList{"", cat, removeCat, ""} << QStringList{"いぬ%犬|RH"};
        QTest::newRow("notebook source: removed meanwhile")
            << NotebookWords << QStringList{catKey} << QStringList{"play", "word", "mark", "gone", "yes"}
            << QStringList{"", cat, removeCat, removeCat, "!" + RemovedMeanwhileNotice()} << QStringList{};
        QTest::newRow("no notebook file") << AllWords << QStringList{NoFile} << QStringList{"play", "word", "mark"}
                                          << QStringList{"", cat, "!找不到生词本 NEWWORD.MDB，没有改动。"}
                                          << QStringList{NoFile};
    }
    void sequences()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, notebook);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, rows);

        SessionMachine m;
        // The installation is made with an empty notebook first, and the file is removed
        // afterwards, before the first step.
        const bool noFile = notebook == QStringList{NoFile};
        QVERIFY(m.make({DrillFixture::typed("ねこ", "猫")}, {{Source, source}}, noFile ? QStringList() : notebook));
        if (noFile)
            QVERIFY(QFile::remove(m.installation.notebook()));
        QStringList seen;
        for (const QString &step : steps) {
            // A step that cannot be taken ends the row and is named in the failure message.
            QVERIFY2(run(m, step), qPrintable(step));
            seen.append(typing(m.session->state()));
        }
        QCOMPARE(seen, typed);
        QCOMPARE(noFile ? QStringList{NoFile} : m.installation.notebookKeys(), rows);
    }

    void questionUsesTheNarrowWindowAndHoldsTheDrill()
    {
        SessionMachine m;
        QVERIFY(m.make({DrillFixture::typed("そう/ぞう", QString())}));
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilWords(1));
        m.follow("|RKQ-SHENG");
        // Counted after the link, so that the comparison below covers only the five seconds in
        // which the question waits.
        const qsizetype handOvers = m.handOvers.size();
        m.clock.advance(5000);
        QCOMPARE(m.handOvers.size(), handOvers);
        QCOMPARE(m.panes.window, DrillPanes::TickerWindow::Question);
        // Unescaped and without brackets in the question; escaped in the key.
        QCOMPARE(m.session->state().tickerText, QString("是否确定将そう/ぞう加入生词本？"));
        m.follow("|RKQ-Y");
        // The slash of the reading is stored as ┈, and a word without a written form has nothing
        // between % and |.
        QCOMPARE(m.installation.notebookKeys(), QStringList{"そう┈ぞう%|RH"});
        QCOMPARE(m.panes.window, DrillPanes::TickerWindow::Normal);
        // The answer lets the drill go on where it was held: the part of speech comes next, not
        // the word again.
        QVERIFY(m.runUntilHandOvers(int(handOvers) + 1));
        QCOMPARE(m.handOvers.last().step, int(DrillState::PartOfSpeechTyped));
    }

    void noticeIsTypedOnceFromItsSecondCharacter()
    {
        SessionMachine m;
        QVERIFY(m.make({DrillFixture::typed("ねこ", "猫")}, {}, {"ねこ%猫|RH"}));
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilWords(1));
        m.follow("|RKQ-SHENG");
        const qsizetype writes = m.panes.tickerBodies.size();
        QVERIFY(m.runUntil([&] { return m.panes.tickerBodies.size() > writes; }));
        // The first write already shows two characters, * and ね; a lone * is never written.
        QCOMPARE(m.panes.ticker(), "<p>" + ControlStrip::PlayPicture() + "*ね</p>");
        // Typed to its end once; then the drill goes on with the word's part of speech.
        QVERIFY(m.runUntil([&] { return m.session->state().notice == DrillState::Notice::None; }));
        // The word was the first hand-over and the notice adds none, so index 1 is the part of
        // speech.
        QVERIFY(m.runUntilHandOvers(2));
        QCOMPARE(m.handOvers[1].text, QString("名词"));
    }

    void markLabelFollowsTheSourceOnPlay()
    {
        SessionMachine m;
        QVERIFY(m.make({DrillFixture::typed("ねこ", "猫")}, {{Source, NotebookWords}}, {"ねこ%猫|RH"}));
        m.follow("|RKQ-B");
        const QString page = SessionMachine::stripPage();
        // The closing tag in the pattern limits the change to the link's label.
        const QString removing = ControlStrip::WithPlayPause(page, true).replace(">生</a>", ">熟</a>");
        QCOMPARE(m.panes.strip, removing);
        // The other 生 of the page stays.
        QVERIFY(m.panes.strip.contains("生词本与设置"));
        m.follow("|RKQ-B");
        // The source changes while the drill is paused; the play after it has to bring the label
        // back to 生.
        m.settings->setValue(Source, AllWords);
        m.follow("|RKQ-B");
        QCOMPARE(m.panes.strip, ControlStrip::WithPlayPause(page, true));
    }
};

YOMIRA_TEST(NotebookMarksTest)
#include "tst_NotebookMarks.moc"
