/*
 * Checks the decisions of the poll without a real window, clipboard or screen: a tick gets the
 * pointer, the texts and the screens as plain values, and a fake window logs the calls made on it.
 * The logs thus fix the order within a tick as well: box text, move, lookup, size. Between ticks
 * the poll remembers the last words, the pause and the mark of an own copy, so tests bring it into
 * a state with earlier ticks or toggles and then compare a single tick. Settings come through a
 * callback and may change while the poll lives.
 */
#include "MiniWindowPoll.h"
#include "MiniWindowTarget.h"
#include "TestRegistry.h"

#include <QMap>
#include <QTest>

namespace {

// The top of a window that waits off the screen. The expected logs spell it out as -100000.
const int Off = MiniWindowTarget::OffScreenTop;

// A mini window that writes what the poll does to it into a log.
class FakeMiniWindow : public MiniWindowTarget
{
public:
    // setPlace() stores the new place here before logging it, so later steps of the same tick work
    // on the moved window, as they would on a real one.
    QRect at;
    std::optional<QSize> page = QSize(300, 100);
    bool active = true; // the page ships with "027-A"
    QStringList log;

    QRect place() const override { return at; }
    void setPlace(const QRect &place) override
    {
        at = place;
        log << QStringLiteral("place %1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    }
    void setInputText(const QString &text) override { log << "T1=" + text; }
    void lookup() override { log << "lookup"; }
    std::optional<QSize> pageSize() const override { return page; }
    void closeWindow() override { log << "close"; }
    bool iconActive() const override { return active; }
    void setIconActive(bool a) override
    {
        // Only a change is logged. A poll that sets the same icon again leaves no line, and the
        // rows need not list it.
        if (a != active)
            log << (a ? "icon A" : "icon B");
        active = a;
    }
};

// Turns "A=TRUE B=TRUE" into two entries. The key is the part before the first "=", the value
// everything after it; a key given twice keeps its last value, and an empty text gives an empty
// map, with every feature off.
QMap<QString, QString> settingsFrom(const QString &text)
{
    QMap<QString, QString> settings;
    for (const QString &pair : text.split(' ', Qt::SkipEmptyParts))
        settings[pair.section('=', 0, 0)] = pair.section('=', 1);
    return settings;
}

std::optional<QString> readValue(const QString &text)
{
    if (text == QLatin1String("<none>"))
        return std::nullopt;
    return text;
}

} // namespace

class MiniWindowPollTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copiedWord_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("word");
        QTest::newRow("kana stays") << "食べる" << "食べる";
        // The cut comes before the cleaning: the first 20 characters are "Tanaka, Ichiro: 田中一郎",
        // with the comma, the colon and two blanks counted. Dropping these four leaves 16.
        // Cleaning first would let part of the rest in.
        QTest::newRow("cut to 20, capitals small, ASCII marks gone")
            << "Tanaka, Ichiro: 田中一郎さん、こんにちは" << "tanakaichiro田中一郎";
        QTest::newRow("digits and blanks vanish") << " 3 ねこ 2\r\n" << "ねこ";
        QTest::newRow("full-width punctuation stays") << "ねこ。" << "ねこ。";
        // The last character takes two UTF-16 units, so the text has 21 and the cut at 20 falls
        // between them. The half left over must not stay in the word, and the 19 digits vanish
        // anyway, so nothing remains.
        QTest::newRow("a pair at the cut is not split")
            << QString("1234567890123456789") + QString::fromUcs4(U"\U00020B9F") << "";
        QTest::newRow("a pair inside the 20 stays")
            << QString::fromUcs4(U"\U00020B9Fさん") << QString::fromUcs4(U"\U00020B9Fさん");
    }
    void copiedWord()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, word);
        QCOMPARE(MiniWindowPoll::copiedWord(clipboard), word);
    }

    void capturedWord_data()
    {
        QTest::addColumn<QString>("captured");
        QTest::addColumn<QString>("word");
        QTest::newRow("word and bracket") << "ねこ]\r\n" << "ねこ";
        QTest::newRow("capitals become small") << "Neko]" << "neko";
        // mid(16) drops "[DictDB]\r\nWord =" and leaves " []\r\n". Before the closing bracket
        // there are only a blank and a mark, which make no word; the dashes of the stop line in
        // the next row go the same way.
        QTest::newRow("request line") << QString("[DictDB]\r\nWord = []\r\n").mid(16) << "";
        QTest::newRow("stop line") << QString("[DictDB]\r\nWord = [-----]\r\n").mid(16) << "";
        // The closing bracket is the 22nd character here, after 21 kana, so it isn't found and the
        // whole text is refused, not shortened. In the next row it is the 20th, which leaves the
        // longest possible word, 19 characters.
        QTest::newRow("no end within 20") << "あいうえおかきくけこさしすせそたちつてとな]" << "";
        QTest::newRow("end at the 20th") << "あいうえおかきくけこさしすせそたちつて]" << "あいうえおかきくけこさしすせそたちつて";
        QTest::newRow("empty file tail") << "" << "";
    }
    void capturedWord()
    {
        QFETCH(QString, captured);
        QFETCH(QString, word);
        QCOMPARE(MiniWindowPoll::capturedWord(captured), word);
    }

    void tick_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("prime"); // clip:<text>, cap:<text>, pause, owncopy
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("captured");
        QTest::addColumn<QStringList>("log");

        const QString copy = "JIKAOJIYI=TRUE WEIXINGCHUANGKOU=TRUE";
        const QString capture = "PINGMUQUCI=TRUE WEIXINGCHUANGKOU=TRUE";
        const QString both = "JIKAOJIYI=TRUE PINGMUQUCI=TRUE WEIXINGCHUANGKOU=TRUE";
        const QRect offScreen(100, Off, 312, 206);
        // Already the size the fake's page asks for, 300 wide and 100 + 7 high, so rows starting
        // from here log no line for sizing.
        const QRect shown(100, 100, 300, 107);

        // The window goes 4 pixels up and left of the pointer, from 500,400 to 496,396, still in
        // its old size. After the lookup it takes the size of the page, 300 by 100 + 7, at the
        // same corner.
        QTest::newRow("copied text: at the pointer, looked up, sized")
            << copy << QStringList{} << offScreen << QPoint(500, 400) << "食べる" << "<none>"
            << QStringList{"T1=食べる", "place 496,396 312x206", "lookup", "place 496,396 300x107"};
        QTest::newRow("the same text again: nothing")
            << copy << QStringList{"clip:食べる"} << shown << QPoint(150, 150) << "食べる" << "<none>" << QStringList{};
        QTest::newRow("no text on the clipboard after a text: box emptied, moved, no word")
            << copy << QStringList{"clip:食べる"} << shown << QPoint(150, 150) << "" << "<none>"
            << QStringList{"T1=", "place 146,146 300x107", "lookup"};
        // The last word isn't forgotten either: an unreadable clipboard is no new text, unlike the
        // empty one in the row before.
        QTest::newRow("clipboard unreadable: nothing")
            << copy << QStringList{"clip:食べる"} << shown << QPoint(150, 150) << "<none>" << "<none>" << QStringList{};
        QTest::newRow("copy-and-translate off: clipboard not looked at")
            << "WEIXINGCHUANGKOU=TRUE PINGMUQUCI=TRUE" << QStringList{} << shown << QPoint(150, 150) << "食べる"
            << "<none>" << QStringList{};
        // The priming tick has no clipboard text and so doesn't use the mark up; it is still set
        // when "ねこ" arrives. The one move left comes from the pointer, which is outside the window
        // at 900,900.
        QTest::newRow("the window's own copy: not looked up, file and size skipped")
            << both << QStringList{"owncopy"} << shown << QPoint(900, 900) << "ねこ" << "いぬ]"
            << QStringList{"place 100,-100000 300x107"};
        QTest::newRow("captured word: at the pointer, looked up")
            << capture << QStringList{} << offScreen << QPoint(50, 60) << "<none>" << "ねこ]\r\n"
            << QStringList{"T1=ねこ", "place 46,56 312x206", "lookup", "place 46,56 300x107"};
        QTest::newRow("captured twice: looked up once")
            << capture << QStringList{"cap:ねこ]"} << shown << QPoint(150, 150) << "<none>" << "ねこ]" << QStringList{};
        // The pointer lies inside the window, so the captured word is taken for the window's own
        // text and neither put in the box nor looked up. The hide stands twice in the log; after
        // the first move the pointer is outside the window, which calls for hiding as well.
        QTest::newRow("captured over the window: hidden, not shown")
            << capture << QStringList{} << shown << QPoint(150, 150) << "<none>" << "いぬ]"
            << QStringList{"place 100,-100000 300x107", "place 100,-100000 300x107"};
        QTest::newRow("own request line after a word: box emptied")
            << capture << QStringList{"cap:ねこ]"} << shown << QPoint(500, 400) << "<none>"
            << QString("[DictDB]\r\nWord = []\r\n").mid(16) << QStringList{"T1=", "place 496,396 300x107", "lookup"};
        QTest::newRow("exchange file unreadable: no new word")
            << capture << QStringList{"cap:ねこ]"} << shown << QPoint(150, 150) << "<none>" << "<none>"
            << QStringList{};
        // Following, the copied word puts the window under the pointer, and a word captured
        // there is the window's own; paused, both are looked up and the second page stays.
        QTest::newRow("both features, following: the captured word is hidden")
            << both << QStringList{} << offScreen << QPoint(500, 400) << "食べる" << "ねこ]"
            << QStringList{"T1=食べる", "place 496,396 312x206", "lookup", "place 496,-100000 312x206",
                           "place 496,-100000 312x206"};
        QTest::newRow("both features, paused: both looked up")
            << both << QStringList{"pause"} << shown << QPoint(500, 400) << "食べる" << "ねこ]"
            << QStringList{"T1=食べる", "lookup", "T1=ねこ", "lookup"};
        QTest::newRow("paused: looked up where it is")
            << copy << QStringList{"pause"} << shown << QPoint(500, 400) << "食べる" << "<none>"
            << QStringList{"T1=食べる", "lookup"};
        // Only the height follows the pointer: 400 - 4 gives 396, while the left edge stays at
        // 100.
        QTest::newRow("paused and off the screen: back at the pointer's height")
            << copy << QStringList{"pause"} << QRect(100, Off, 300, 107) << QPoint(500, 400) << "<none>"
            << "<none>" << QStringList{"place 100,396 300x107"};
        QTest::newRow("following: pointer left the window")
            << copy << QStringList{} << shown << QPoint(401, 150) << "<none>" << "<none>"
            << QStringList{"place 100,-100000 300x107"};
        // The edge is left plus width, 100 + 300 = 400, and counts as inside; 401 in the row
        // before is outside. QRect::right() would be 399 here, and QRect::contains() would already
        // refuse 400.
        QTest::newRow("following: pointer on the edge is not outside")
            << copy << QStringList{} << shown << QPoint(400, 150) << "<none>" << "<none>" << QStringList{};
        // The height decides whether the window is sized: 107 already fits a page 100 high, so the
        // width stays 250 although the page is 300 wide.
        QTest::newRow("wider page, same height: size kept")
            << copy << QStringList{} << QRect(100, 100, 250, 107) << QPoint(150, 150) << "ねこ" << "<none>"
            << QStringList{"T1=ねこ", "place 146,146 250x107", "lookup"};
        // Both texts are there, but with neither feature on they aren't read. The poll pauses by
        // itself, which brings the window back to 396 and changes the icon.
        QTest::newRow("no feature, mini window on: paused with the other icon")
            << "WEIXINGCHUANGKOU=TRUE" << QStringList{} << QRect(100, Off, 300, 107) << QPoint(500, 400) << "x"
            << "y]" << QStringList{"place 100,396 300x107", "icon B"};
        QTest::newRow("no feature, mini window off: closed")
            << "" << QStringList{} << shown << QPoint(150, 150) << "<none>" << "<none>" << QStringList{"close"};
    }
    void tick()
    {
        QFETCH(QString, settings);
        QFETCH(QStringList, prime);
        QFETCH(QRect, place);
        QFETCH(QPoint, pointer);
        QFETCH(QString, clipboard);
        QFETCH(QString, captured);
        QFETCH(QStringList, log);

        const QMap<QString, QString> values = settingsFrom(settings);
        // The callback looks into `values` at each call. A missing key gives an empty string,
        // which isn't "TRUE", so the feature counts as off.
        MiniWindowPoll poll([&values](const QString &key) { return values.value(key); });
        FakeMiniWindow window;
        // Earlier ticks, with the pointer over the window so that it stays.
        for (const QString &step : prime) {
            // Set anew for each step, since the tick of the step before may have moved the window.
            // The pointer at 10,10 is then inside, and the priming doesn't hide it.
            window.at = QRect(0, 0, 300, 107);
            MiniWindowPoll::Inputs earlier;
            earlier.pointer = QPoint(10, 10);
            if (step.startsWith("clip:"))
                earlier.clipboardText = step.mid(5);
            else if (step.startsWith("cap:"))
                earlier.capturedText = step.mid(4);
            else if (step == QLatin1String("pause"))
                poll.togglePause(window);
            else if (step == QLatin1String("owncopy"))
                poll.markOwnCopy();
            poll.tick(earlier, window);
        }
        // Only the log and the place start afresh. The pause, the last words and the icon carry
        // over from the priming, so the "pause" rows don't show "icon B" again.
        window.log.clear();
        window.at = place;

        // No screens are given, so the expected places are the plain ones, not moved back from any
        // edge.
        MiniWindowPoll::Inputs inputs;
        inputs.pointer = pointer;
        inputs.clipboardText = readValue(clipboard);
        inputs.capturedText = readValue(captured);
        poll.tick(inputs, window);
        QCOMPARE(window.log, log);
    }

    // On a 1280 × 1024 screen with a panel of 24 pixels at its bottom: wherever the poll puts
    // or sizes the window, it lies whole on the screen (and holds the pointer it follows).
    void keptWholeOnTheScreen_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QStringList>("log");

        // At 1271,986 the window would stick out, so it goes to 1280 - 312 = 968 and 1000 - 206 =
        // 794. Sizing starts again from the place at the pointer, not from 968,794, and so ends at
        // 1280 - 300 = 980 and 1000 - 107 = 893.
        QTest::newRow("copied at the bottom-right corner: put and sized by the corner")
            << false << QRect(100, Off, 312, 206) << QPoint(1275, 990) << "ねこ" << QSize(300, 100)
            << QStringList{"T1=ねこ", "place 968,794 312x206", "lookup", "place 980,893 300x107"};
        // The page's 199 + 7 is the window's 206 already, so no second move follows the lookup.
        QTest::newRow("copied near the right edge: the whole width on the screen")
            << false << QRect(100, Off, 312, 206) << QPoint(1047, 87) << "ねこ" << QSize(312, 199)
            << QStringList{"T1=ねこ", "place 968,83 312x206", "lookup"};
        QTest::newRow("paused, back from off the screen at the pointer's height")
            << true << QRect(1200, Off, 300, 107) << QPoint(500, 990) << "<none>" << QSize(300, 100)
            << QStringList{"place 980,893 300x107"};
        // With no new word the window grows from its own corner. 500 + 407 = 907 stays above the
        // panel at 1000, so the top is kept; 1100 + 300 would pass the right edge, so the left
        // goes back to 980.
        QTest::newRow("moved by the user, then a taller page: grows from where it is")
            << false << QRect(1100, 500, 300, 107) << QPoint(1150, 550) << "<none>" << QSize(300, 400)
            << QStringList{"place 980,500 300x407"};
    }
    void keptWholeOnTheScreen()
    {
        QFETCH(bool, paused);
        QFETCH(QRect, place);
        QFETCH(QPoint, pointer);
        QFETCH(QString, clipboard);
        QFETCH(QSize, page);
        QFETCH(QStringList, log);

        const QMap<QString, QString> values{{"JIKAOJIYI", "TRUE"}, {"WEIXINGCHUANGKOU", "TRUE"}};
        MiniWindowPoll poll([&values](const QString &key) { return values.value(key); });
        FakeMiniWindow window;
        if (paused)
            poll.togglePause(window);
        window.at = place;
        window.page = page;
        // Cleared after the toggle, which logs the change of the icon when the row is paused.
        window.log.clear();
        MiniWindowPoll::Inputs inputs;
        inputs.pointer = pointer;
        inputs.clipboardText = readValue(clipboard);
        inputs.screens = {{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1000)}};
        poll.tick(inputs, window);
        QCOMPARE(window.log, log);
    }

    void featureSwitchedOnAfterThePollPausedResumes()
    {
        QMap<QString, QString> values{{"WEIXINGCHUANGKOU", "TRUE"}};
        MiniWindowPoll poll([&values](const QString &key) { return values.value(key); });
        FakeMiniWindow window;
        window.at = QRect(100, 100, 300, 107);
        MiniWindowPoll::Inputs inputs;
        inputs.pointer = QPoint(150, 150);
        // With neither lookup feature on, the poll pauses itself. That differs from a pause the
        // user chose: this one is lifted by F4suaxin() once a feature is on.
        poll.tick(inputs, window);
        QVERIFY(poll.paused());
        QVERIFY(!window.active);

        values["JIKAOJIYI"] = "TRUE"; // the menu switches copy-and-translate on...
        poll.F4suaxin(window);        // ...and refreshes the window
        QVERIFY(!poll.paused());
        QVERIFY(window.active);
        inputs.pointer = QPoint(700, 700);
        inputs.clipboardText = QStringLiteral("ねこ");
        window.log.clear();
        poll.tick(inputs, window);
        // The second entry is the move, after the box text. A poll still paused would have
        // "lookup" there, as it doesn't move the window; value(1) gives an empty string for a
        // shorter log, so the check fails without reading past the end.
        QCOMPARE(window.log.value(1), QStringLiteral("place 696,696 300x107"));
    }

    void pauseChosenByTheUserStays()
    {
        QMap<QString, QString> values{{"WEIXINGCHUANGKOU", "TRUE"}, {"JIKAOJIYI", "TRUE"}};
        MiniWindowPoll poll([&values](const QString &key) { return values.value(key); });
        FakeMiniWindow window;
        poll.togglePause(window);
        QVERIFY(poll.paused());
        // A refresh with a feature on lifts only the poll's own pause, so the one chosen by the
        // toggle must survive it, icon included.
        poll.F4suaxin(window);
        QVERIFY(poll.paused());
        QVERIFY(!window.active);
        poll.togglePause(window); // resumes while a feature is on
        QVERIFY(!poll.paused());
        QVERIFY(window.active);

        values.remove("JIKAOJIYI");
        // Called twice because one call can't tell: the first would pause in any case, as the poll
        // is running. Only the second, which would resume with a feature on, shows that the toggle
        // keeps the pause without one.
        poll.togglePause(window);
        poll.togglePause(window); // with no feature on it always pauses
        QVERIFY(poll.paused());
        QVERIFY(!window.active);
    }
};

YOMIRA_TEST(MiniWindowPollTest)
#include "tst_MiniWindowPoll.moc"
