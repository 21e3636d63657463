/*
 * Checks how text runs through the ticker one character at a time, without waiting for real time.
 * Machine's type() puts a text with its step and notice into the shared DrillState and starts the
 * timer; a tick makes the typewriter read that state and write the next stretch through the ticker
 * writer into the fake panes, where shown() reads it back. A text of n characters takes n ticks to
 * appear and one more to end typing, except a question, which starts over. The interval test moves
 * the clock; the others fire the ticks by hand.
 */
#include "ControlStrip.h"
#include "DrillFixture.h"
#include "DrillSettings.h"
#include "DrillState.h"
#include "FakeDrillPanes.h"
#include "ManualClock.h"
#include "SettingsStore.h"
#include "TestRegistry.h"
#include "TickerWriter.h"
#include "Typewriter.h"

#include <QTest>
#include <memory>

namespace {

// The bars mark off the text so that shown() can cut it out. The play picture lands in front of
// the first one, so it must hold no bar itself.
const QString Template = "<div>[P]|[STR]|</div>";

// A typewriter on string panes, its timer on a manual clock.
struct Machine
{
    // Members are built in this order: the clock makes the timer, and the typewriter is handed the
    // members above it, so it has to stay last.
    ManualClock clock;
    std::unique_ptr<ManualTimer> timer{static_cast<ManualTimer *>(clock.factory()(nullptr))};
    FakeDrillPanes panes;
    SettingsStore settings{QLatin1String(SettingsStore::DrillApplication)};
    DrillState state;
    TickerWriter ticker{panes};
    Typewriter typewriter{state, ticker, panes, *timer, settings};

    explicit Machine(const QString &speed = "10")
    {
        // The speed is stored after the typewriter has been built, so the tests count on it being
        // looked up while typing.
        DrillFixture::resetSettings({{DrillSettings::TypingSpeed, speed}});
        ticker.setTemplate(Template);
        // The lambda holds this Machine's address, so a Machine must stay where it was built.
        QObject::connect(timer.get(), &RepeatTimer::timeout, [this] { typewriter.tick(); });
    }

    void type(const QString &text, int step, DrillState::Notice notice = DrillState::Notice::None)
    {
        // typePos is not set here: a text starts at its first character because a fresh state, or
        // the tick that ended the text before, leaves the position at 0.
        state.tickerText = text;
        state.step = step;
        state.notice = notice;
        state.typingBusy = true;
        timer->setInterval(200);
        timer->start();
    }

    // What the ticker shows between the two bars of the template.
    QString shown() const
    {
        const QString body = panes.ticker();
        // From the first bar to the last, so a bar within the text would not cut it short.
        const qsizetype from = body.indexOf('|') + 1;
        return body.mid(from, body.lastIndexOf('|') - from);
    }
};

// Puts the text in unescaped, so it fits only words without markup characters. Meanings and
// notices are expected without this wrapper, a notice even when the step is WordTyped.
QString japanese(const QString &text)
{
    return "<font face=\"MS Gothic\"><span lang=\"JA\">" + text + "</span></font>";
}

} // namespace

// Typing into the ticker: one character a tick, the last few shown.
class TypewriterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wordTypedTickByTick()
    {
        Machine m;
        const QString word = "あいうえおかきくけこさしすせそ"; // 15 characters
        m.type(word, DrillState::WordTyped);
        QStringList shown;
        for (int tick = 1; tick <= 15; ++tick) {
            m.timer->fire();
            shown.append(m.shown());
            QVERIFY(m.state.typingBusy);
        }
        // Up to eleven characters the line only grows.
        for (int n = 1; n <= 11; ++n)
            QCOMPARE(shown[n - 1], japanese(word.left(n)));
        // From the twelfth on, one leaves at the front for each that comes in: n = 12 shows
        // characters 2 to 12, n = 15 shows 5 to 15.
        for (int n = 12; n <= 15; ++n)
            QCOMPARE(shown[n - 1], japanese(word.mid(n - 11, 11)));
        // Every write brings the play picture in.
        QVERIFY(m.panes.ticker().startsWith("<div>" + ControlStrip::PlayPicture()));
        QCOMPARE(m.panes.window, DrillPanes::TickerWindow::Normal);

        // The sixteenth tick finds nothing left to type. It ends typing without another write, so
        // the last stretch stays on the ticker, and sets the position back for the next text.
        const int writes = int(m.panes.tickerBodies.size());
        m.timer->fire();
        QVERIFY(!m.state.typingBusy);
        QVERIFY(!m.timer->isActive());
        QCOMPARE(m.state.typePos, 0);
        QCOMPARE(int(m.panes.tickerBodies.size()), writes);
    }

    void plainTextEscapedAndWholeCharacters()
    {
        Machine m;
        // A character beyond the basic plane counts as one.
        m.type("a<b𠮷", DrillState::MeaningTyped);
        // Four ticks for five UTF-16 units: the last character is a surrogate pair that must not
        // be split. Escaping comes after the cut, so the less-than sign takes one tick and not
        // four.
        for (int tick = 0; tick < 4; ++tick)
            m.timer->fire();
        QCOMPARE(m.shown(), QString("a&lt;b𠮷"));
    }

    void intervalFollowsSpeed_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("interval");
        // The rows fit 320 - 20 * speed: speed 5 gives 320 - 100 = 220.
        QTest::newRow("1") << "1" << 300;
        QTest::newRow("5") << "5" << 220;
        QTest::newRow("10") << "10" << 120;
    }
    void intervalFollowsSpeed()
    {
        QFETCH(QString, speed);
        QFETCH(int, interval);
        Machine m(speed);
        m.type("あいう", DrillState::WordTyped);
        // The first tick comes after the 200 ms set by type(), whatever the speed. The speed's
        // interval counts from that tick: at speed 5 the second character is still missing after
        // 219 ms and there after 220.
        m.clock.advance(200);
        QCOMPARE(m.shown(), japanese("あ"));
        m.clock.advance(interval - 1);
        QCOMPARE(m.shown(), japanese("あ"));
        m.clock.advance(1);
        QCOMPARE(m.shown(), japanese("あい"));
    }

    void questionLoopsInTheNarrowWindow()
    {
        Machine m;
        const QString question = "是否确定将ねこ[猫]加入生词本？一二三四"; // 20 characters
        QCOMPARE(question.size(), 20);
        m.type(question, DrillState::WordTyped, DrillState::Notice::Question);
        for (int tick = 1; tick <= 20; ++tick) {
            m.timer->fire();
            // The question's line holds seven characters: tick 3 shows 1 to 3, tick 20 shows 14 to
            // 20.
            QCOMPARE(m.shown(), question.mid(qMax(0, tick - 7), qMin(tick, 7)));
        }
        QCOMPARE(m.panes.window, DrillPanes::TickerWindow::Question);
        // Tick 21 begins again with the first character instead of ending, and the timer keeps
        // running for the next round.
        m.timer->fire();
        QCOMPARE(m.shown(), question.left(1));
        QVERIFY(m.state.typingBusy);
        QVERIFY(m.timer->isActive());

        // An answer empties the text: the next tick ends typing.
        m.state.tickerText.clear();
        m.timer->fire();
        QVERIFY(!m.state.typingBusy);
        QCOMPARE(m.state.notice, DrillState::Notice::None);
    }

    void noticeTypedOnce()
    {
        Machine m;
        // Starts from the question's window to show that a notice typed once brings the normal one
        // back.
        m.panes.window = DrillPanes::TickerWindow::Question;
        m.type("已存在", DrillState::WordTyped, DrillState::Notice::Once);
        for (int tick = 1; tick <= 3; ++tick)
            m.timer->fire();
        QCOMPARE(m.shown(), QString("已存在"));
        QCOMPARE(m.panes.window, DrillPanes::TickerWindow::Normal);
        m.timer->fire();
        QVERIFY(!m.state.typingBusy);
        QCOMPARE(m.state.notice, DrillState::Notice::None);
    }

    // A notice, longer than the line or not, is typed once: every character passes the line,
    // and then the ticker shows again what it showed before the notice, unless the drill runs
    // and shows what comes next.
    void noticeTypedOnceThenTheTickerAsBefore_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("running");
        const QString longNotice = "没有可以打开 INDEX.HTM 的程序。";
        QTest::newRow("longer than the line, drill stopped") << longNotice << false;
        QTest::newRow("eleven characters, drill stopped") << "一二三四五六七八九十一" << false;
        QTest::newRow("longer than the line, drill running") << longNotice << true;
    }
    void noticeTypedOnceThenTheTickerAsBefore()
    {
        QFETCH(QString, notice);
        QFETCH(bool, running);
        Machine m;
        // Written before the notice, so that there is a text to go back to.
        m.ticker.writeText("Memora 2004");
        m.state.running = running;
        m.type(notice, DrillState::PartOfSpeechTyped, DrillState::Notice::Once);
        QStringList shown;
        for (int tick = 1; tick <= notice.size(); ++tick) {
            m.timer->fire();
            shown.append(m.shown());
        }
        // The long notice has 21 characters, so its last tick shows 11 to 21. The one of eleven
        // just fills the line and nothing leaves it.
        for (int n = 1; n <= notice.size(); ++n)
            QCOMPARE(shown[n - 1], notice.mid(qMax(0, n - 11), qMin(n, 11)));
        QCOMPARE(m.panes.window, DrillPanes::TickerWindow::Normal);

        m.timer->fire();
        QVERIFY(!m.state.typingBusy);
        QVERIFY(!m.timer->isActive());
        QCOMPARE(m.state.notice, DrillState::Notice::None);
        // With the drill running, the end tick leaves the notice's last eleven characters standing
        // until something else is written.
        QCOMPARE(m.shown(), running ? notice.right(11) : QString("Memora 2004"));

        // The next text typed is not taken for a notice.
        m.type("ねこ", DrillState::WordTyped);
        // Two ticks type the word and the third ends it. The word must stay on the line, as going
        // back to the earlier text belongs to notices alone.
        for (int tick = 1; tick <= 3; ++tick)
            m.timer->fire();
        QCOMPARE(m.shown(), japanese("ねこ"));
    }

    void emptyTextEndsAtOnce()
    {
        Machine m;
        m.type(QString(), DrillState::PartOfSpeechTyped);
        // The very first tick ends typing and writes nothing, so an empty text does not blank the
        // ticker.
        m.timer->fire();
        QVERIFY(!m.state.typingBusy);
        QVERIFY(m.panes.tickerBodies.isEmpty());
    }
};

YOMIRA_TEST(TypewriterTest)
#include "tst_Typewriter.moc"
