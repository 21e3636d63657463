/*
 * Follows the strip's links from their text to their effect on a drill. Link codes and the swapped
 * play/pause picture are checked as plain functions of strings. The other tests build a
 * SessionMachine, follow links on its session, and move its clock forward until a given number of
 * hand-overs or words is reached, so that a link arrives at a known point of the cycle. What the
 * drill did is then read from its timers, its state, the strip's page and its signals.
 */
#include "ControlStrip.h"
#include "SessionMachine.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

using ControlStrip::Code;

// The control strip's links: their codes, the play/pause link, and what each does to the
// running drill.
class StripLinksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codes_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<Code>("code");
        QTest::newRow("play") << "|RKQ-B" << Code::PlayPause;
        QTest::newRow("after a path") << "file:///x/INDEX.HTM|RKQ-C" << Code::Next;
        QTest::newRow("previous") << "|RKQ-A" << Code::Previous;
        QTest::newRow("about") << "|RKQ-ABOUT" << Code::About;
        QTest::newRow("exit") << "|RKQ-X" << Code::Exit;
        QTest::newRow("mark") << "|RKQ-SHENG" << Code::Mark;
        QTest::newRow("settings") << "|RKQ-SETUP" << Code::Settings;
        QTest::newRow("yes, no") << "|RKQ-Y" << Code::Yes;
        QTest::newRow("no") << "|RKQ-N" << Code::No;
        QTest::newRow("no bar: the whole link") << "RKQ-X" << Code::Exit;
        // A longer text that merely begins with a known code, RKQ-X, must not count as that code.
        QTest::newRow("no bar, no code") << "RKQ-XY" << Code::None;
        QTest::newRow("unknown") << "|RKQ-Z" << Code::None;
        QTest::newRow("letter case counts") << "|rkq-b" << Code::None;
        QTest::newRow("only the first bar") << "|RKQ-B|RKQ-C" << Code::None;
        QTest::newRow("empty") << "" << Code::None;
    }
    void codes()
    {
        QFETCH(QString, href);
        QFETCH(Code, code);
        QCOMPARE(ControlStrip::LinkCode(href), code);
    }

    void playPauseChangesOnlyItsOwnLink()
    {
        // The exit link shows the play picture too; it stays as it is.
        const QString page = SessionMachine::stripPage();
        const QString running = ControlStrip::WithPlayPause(page, true);
        // The replacement covers the whole anchor with its href, not just the picture, so the
        // expected page differs from the original in the RKQ-B link alone.
        QCOMPARE(running, QString(page).replace("<a href=\"|RKQ-B\"><img src=\"images/play.png\" alt=\"播放\"></a>",
                                                "<a href=\"|RKQ-B\">" + ControlStrip::PausePicture() + "</a>"));
        QCOMPARE(ControlStrip::WithPlayPause(running, false),
                 QString(page).replace("<a href=\"|RKQ-B\"><img src=\"images/play.png\" alt=\"播放\"></a>",
                                       "<a href=\"|RKQ-B\">" + ControlStrip::PlayPicture() + "</a>"));
        // A page that lacks the play link comes back unchanged.
        const QString withoutLink = "<a href=\"|RKQ-C\">x</a>";
        QCOMPARE(ControlStrip::WithPlayPause(withoutLink, true), withoutLink);
    }

    void linksWaitForThePages()
    {
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(3)));
        // This second session has not been told that its pages are ready, unlike the one in m.
        // Being declared after m, it is destroyed first, while the panes, speech, settings and
        // clock it was given still exist.
        DrillSession early(m.installation.root(), m.panes, m.speech, *m.settings, m.clock.factory());
        QSignalSpy exits(&early, &DrillSession::exitRequested);
        early.followStripLink("|RKQ-B");
        early.followStripLink("|RKQ-X");
        QVERIFY(!early.state().running);
        QCOMPARE(exits.count(), 0);
        // The refused play link must not touch the strip either, or it would show the pause
        // picture over a drill that isn't running.
        QCOMPARE(m.panes.stripWrites, 0);
    }

    void playAndPause()
    {
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(3)));
        m.follow("|RKQ-B");
        QVERIFY(m.session->cycleTimer().isActive());
        QVERIFY(m.panes.strip.contains("|RKQ-B\">" + ControlStrip::PausePicture()));
        QVERIFY(m.runUntilHandOvers(2));
        // The same link toggles: the first follow started the cycle, this one stops it and puts
        // the strip back to its page as first shown.
        m.follow("|RKQ-B");
        QVERIFY(!m.session->cycleTimer().isActive());
        QCOMPARE(m.panes.strip, SessionMachine::stripPage());
        // What was being typed is typed to its end; nothing new is handed over.
        m.clock.advance(10000);
        // Still the two hand-overs from before the pause, although the clock has moved on.
        QCOMPARE(m.handOvers.size(), 2);
        QVERIFY(!m.session->state().typingBusy);
        // Unknown codes do nothing.
        m.follow("|RKQ-Q");
        // The text after the bar is empty, so the code in front of it is ignored. Were it taken as
        // next, the stopped drill would start and the cycle timer would be active.
        m.follow("RKQ-C|");
        QVERIFY(!m.session->cycleTimer().isActive());
    }

    // The drill chooses its next word before the current one is finished, and both links count
    // from the chosen word, not from the one on show. Next goes from 2 to 3; previous goes from 4
    // back to 3. The words shown are therefore 1, 3, 3, and six entries keep this clear of the end
    // of the list.
    void nextAndPreviousCountFromTheChosenWord()
    {
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(6)));
        m.follow("|RKQ-B");
        // While word 1's part of speech is typed, word 2 is already chosen: next shows word 3.
        QVERIFY(m.runUntilHandOvers(2));
        m.follow("|RKQ-C");
        // Next drops the text still being typed instead of letting it run out, as pausing does.
        QVERIFY(!m.session->typewriterTimer().isActive());
        QVERIFY(m.runUntilWords(2));
        QCOMPARE(m.words().last(), QString("w00003"));
        // Previous while word 3's meaning is typed: word 4 was chosen, word 3 comes again.
        QVERIFY(m.runUntil([&] { return m.handOvers.last().step == DrillState::MeaningTyped; }));
        m.follow("|RKQ-A");
        QVERIFY(m.runUntilWords(3));
        QCOMPARE(m.words().last(), QString("w00003"));
    }

    void nextStartsAStoppedDrill()
    {
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(3)));
        m.follow("|RKQ-C");
        QVERIFY(m.session->state().running);
        QVERIFY(m.panes.strip.contains(ControlStrip::PausePicture()));
        QVERIFY(m.runUntilWords(1));
        // With no word chosen yet, next begins at the first word and skips nothing.
        QCOMPARE(m.words(), QStringList{"w00001"});
    }

    // The session only passes these two wishes on as signals, one for each link followed, and does
    // so without the drill having been started.
    void aboutAndExitAreAskedFor()
    {
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(1)));
        QSignalSpy about(m.session.get(), &DrillSession::aboutRequested);
        QSignalSpy exit(m.session.get(), &DrillSession::exitRequested);
        m.follow("|RKQ-ABOUT");
        m.follow("|RKQ-X");
        QCOMPARE(about.count(), 1);
        QCOMPARE(exit.count(), 1);
    }
};

// The class is defined in a .cpp file, so moc's output has to be included after it; without that
// the members declared by Q_OBJECT would be undefined when linking.
YOMIRA_TEST(StripLinksTest)
#include "tst_StripLinks.moc"
