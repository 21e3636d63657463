#include "ControlStrip.h"
#include "DrillTexts.h"
#include "SessionMachine.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A second session over the machine's installation whose pages are there and whose word list
// is asked for but not yet built: the build runs from the event loop.
struct Unbuilt
{
    FakeDrillPanes panes;
    DrillSession session;
    QSignalSpy built{&session, &DrillSession::wordListBuilt};

    // `early` are the links followed before the pages are there, as the program loads them:
    // the strip can take a click a moment before the ticker has loaded.
    explicit Unbuilt(SessionMachine &m, const QStringList &early = {})
        : session(m.installation.root(), panes, m.speech, *m.settings, m.clock.factory())
    {
        panes.strip = SessionMachine::stripPage();
        for (const QString &link : early)
            session.followStripLink(link);
        QVERIFY(session.pagesLoaded("<p>[P][STR]</p>"));
        session.BuildWordList();
    }
};

} // namespace

// What the bar says and does while it cannot drill yet, or no longer can: play while the word
// list is being built, notices longer than the ticker's line, a notebook that is missing.
class DrillWaitsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Play, previous or next before the list is there, also at the first moment the strip
    // takes a click (before the pages are ready): the ticker says the list is being built,
    // and the drill starts with the first word once it is.
    void linksBeforeTheListWaitForIt_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("beforePages");
        QTest::addColumn<bool>("runs");
        QTest::newRow("play") << QStringList{"|RKQ-B"} << false << true;
        QTest::newRow("next") << QStringList{"|RKQ-C"} << false << true;
        QTest::newRow("previous") << QStringList{"|RKQ-A"} << false << true;
        QTest::newRow("play, then pause") << QStringList{"|RKQ-B", "|RKQ-B"} << false << false;
        QTest::newRow("play before the pages") << QStringList{"|RKQ-B"} << true << true;
        QTest::newRow("next before the pages") << QStringList{"|RKQ-C"} << true << true;
        QTest::newRow("previous before the pages") << QStringList{"|RKQ-A"} << true << true;
        QTest::newRow("play, then pause before the pages") << QStringList{"|RKQ-B", "|RKQ-B"} << true << false;
    }
    void linksBeforeTheListWaitForIt()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, beforePages);
        QFETCH(bool, runs);
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(24)));
        Unbuilt u(m, beforePages ? links : QStringList());
        DrillSession &session = u.session;
        FakeDrillPanes &panes = u.panes;
        QSignalSpy &built = u.built;
        if (!beforePages) {
            for (const QString &link : links)
                session.followStripLink(link);
        }

        QCOMPARE(panes.ticker(), "<p>" + ControlStrip::PlayPicture() + BuildingNotice() + "</p>");
        QCOMPARE(session.state().running, runs);
        QCOMPARE(panes.strip.contains("images/pause.png"), runs);
        // Time passes without the list: nothing is typed, the empty-list notice least of all.
        m.clock.advance(5000);
        QVERIFY(!session.cycleTimer().isActive());
        QVERIFY(session.state().tickerText.isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(built.count(), 1, 20000);
        QCOMPARE(session.words().size(), 24);
        QCOMPARE(session.cycleTimer().isActive(), runs);
        m.runUntil([&] { return !session.state().tickerText.isEmpty(); });
        if (runs) {
            QCOMPARE(session.state().tickerText, QString("w00001"));
            QVERIFY(session.state().running);
        } else {
            QCOMPARE(session.state().tickerText, QString());
        }
        QVERIFY(panes.tickerBodies.filter(EmptyListNotice()).isEmpty());
    }

    // Play while the list is being built, and the build fails: the drill stops and says why.
    void playBeforeAFailingBuild()
    {
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(3)));
        QVERIFY(QFile::remove(m.installation.mergedDictionary()));
        Unbuilt u(m);
        DrillSession &session = u.session;
        FakeDrillPanes &panes = u.panes;
        QSignalSpy &built = u.built;
        session.followStripLink("|RKQ-B");
        QTRY_COMPARE_WITH_TIMEOUT(built.count(), 1, 20000);
        QVERIFY(!session.state().running);
        QVERIFY(!session.cycleTimer().isActive());
        QVERIFY(panes.strip.contains("images/play.png"));
        QCOMPARE(session.state().tickerText, FailedListNotice("找不到主词典 data.ymr"));
    }

    // A notice that stops the drill is typed once, and the ticker then shows again what it
    // showed; play types it again.
    void stoppingNoticeTypedOnce()
    {
        SessionMachine m;
        QVERIFY(m.make({DrillFixture::typed("ねこ", "猫")}, {{DrillSettings::Source, "没有这个分类"}}));
        const QString before = m.panes.ticker();
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilHandOvers(1));
        const QString notice = EmptyListNotice();
        QCOMPARE(m.handOvers.last().text, notice);
        QVERIFY(!m.session->state().running);
        const auto shows = [&](const QString &text) {
            return m.panes.ticker() == "<p>" + ControlStrip::PlayPicture() + text.toHtmlEscaped() + "</p>";
        };
        QVERIFY(m.runUntil([&] { return shows(notice.right(11)); }));
        QVERIFY(m.runUntil([&] { return !m.session->state().typingBusy; }));
        QCOMPARE(m.panes.ticker(), before);
        const qsizetype writes = m.panes.tickerBodies.size();
        m.clock.advance(30000);
        QCOMPARE(m.panes.tickerBodies.size(), writes);
        QVERIFY(!m.session->typewriterTimer().isActive());

        m.follow("|RKQ-B");
        QVERIFY(m.runUntilHandOvers(2));
        QCOMPARE(m.handOvers.last().text, notice);
        // The settings link ends it.
        QVERIFY(m.runUntil([&] { return shows(notice.left(3)); }));
        m.follow("|RKQ-SETUP");
        QVERIFY(!m.session->typewriterTimer().isActive());
        QCOMPARE(m.session->state().notice, DrillState::Notice::None);
        QVERIFY(!m.session->state().typingBusy);
    }

    // Text for the ticker outside the drill (the settings window's): at once when it fits on
    // the line; typed once when it does not, and then the ticker shows what it showed.
    void tickerTextLongerThanTheLine()
    {
        SessionMachine m;
        QVERIFY(m.make(DrillFixture::numbered(3)));
        const QString memora = "<p>" + ControlStrip::PlayPicture() + "Memora 2004</p>";
        m.session->showTickerText("Memora 2004");
        QCOMPARE(m.panes.ticker(), memora);
        QVERIFY(!m.session->typewriterTimer().isActive());

        const QString message = "没有可以打开 INDEX.HTM 的程序。";
        m.session->showTickerText(message);
        const auto shown = [&] { return m.panes.ticker(); };
        QVERIFY(m.runUntil([&] { return shown().endsWith(message.left(5) + "</p>"); }));
        QVERIFY(m.runUntil([&] { return shown().endsWith(message.right(11) + "</p>"); }));
        QVERIFY(m.runUntil([&] { return !m.session->typewriterTimer().isActive(); }));
        QCOMPARE(shown(), memora);
        QCOMPARE(m.panes.tickerBodies.filter(">" + message.left(1) + "</p>").size(), 1);

        // Text that fits takes the place of a notice being typed, and stays.
        m.session->showTickerText(message);
        QVERIFY(m.runUntil([&] { return shown().endsWith(message.left(5) + "</p>"); }));
        m.session->showTickerText("Memora 2004");
        m.clock.advance(5000);
        QCOMPARE(m.panes.ticker(), memora);

        // A long one again; play ends it at once: the first word follows.
        m.session->showTickerText(message);
        QVERIFY(m.runUntil([&] { return shown().endsWith(message.left(5) + "</p>"); }));
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilWords(1));
        QCOMPARE(m.words(), QStringList{"w00001"});
    }

    // The notebook as the word source, and no notebook: the ticker says the notebook is
    // missing and how to go on, not that the dictionary files want checking.
    void missingNotebookSaysSo()
    {
        SessionMachine m;
        QVERIFY(m.make({DrillFixture::typed("ねこ", "猫")}, {{DrillSettings::Source, DrillSettings::NotebookWords}}));
        QVERIFY(QFile::remove(m.installation.notebook()));
        m.session->buildWordListNow();
        QVERIFY(m.session->words().failedOnNotebook());
        const QString notice = m.session->state().tickerText;
        QVERIFY2(notice.contains("找不到生词本 NEWWORD.MDB"), qPrintable(notice));
        QVERIFY2(notice.contains("换一个单词来源"), qPrintable(notice));
        QVERIFY2(!notice.contains("词典文件"), qPrintable(notice));
        // Play says it again.
        m.follow("|RKQ-B");
        QVERIFY(m.runUntilHandOvers(1));
        QCOMPARE(m.handOvers.last().text, notice);

        // A dictionary that is missing is still said as before.
        QVERIFY(QFile::remove(m.installation.mergedDictionary()));
        m.settings->setValue(DrillSettings::Source, DrillSettings::AllWords);
        m.session->buildWordListNow();
        QVERIFY(!m.session->words().failedOnNotebook());
        QCOMPARE(m.session->state().tickerText, FailedListNotice("找不到主词典 data.ymr"));
    }
};

YOMIRA_TEST(DrillWaitsTest)
#include "tst_DrillWaits.moc"
