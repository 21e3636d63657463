/*
 * Sends made-up key presses to a plain object while a StartupTypeAhead exists, and checks what was
 * held back and what got through. The StartupTypeAhead is never told of the target, so it has to
 * exist before the first press. KeyTarget counts the presses that still arrive, and take() hands
 * over the collected text and whether Enter was pressed. Taking also ends the collecting: later
 * presses reach the target.
 */
#include "StartupTypeAhead.h"
#include "TestRegistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <optional>

namespace {

// Counts the key presses that reach it.
class KeyTarget : public QObject
{
public:
    int pressesReached = 0;
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++pressesReached;
        return QObject::event(event);
    }
};

struct Key {
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    std::optional<QString> clipboard = std::nullopt; // put on the clipboard just before the press
};

// Key code 0 stands in for the real key, as the text alone decides what is kept.
Key typed(const QString &text) { return {0, text}; }
// The press carries the control character \x16 as its text, which must not turn up in the kept
// text beside the paste.
Key ctrlV(const QString &clipboard) { return {Qt::Key_V, "\x16", Qt::ControlModifier, clipboard}; }
Key shiftInsert(const QString &clipboard) { return {Qt::Key_Insert, QString(), Qt::ShiftModifier, clipboard}; }

void press(QObject *target, const Key &key)
{
    // Set per press, so a row with two pastes shows that each reads the clipboard at its own press
    // and not at take().
    if (key.clipboard)
        QGuiApplication::clipboard()->setText(*key.clipboard);
    QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

Q_DECLARE_METATYPE(QList<Key>)

// Keys typed while the program starts are kept for the search box and reach no window.
class StartupTypeAheadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysAreKept_data()
    {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<int>("passed"); // keys that reached the window

        const Key backspace{Qt::Key_Backspace, QString()};
        const Key enter{Qt::Key_Return, "\r"};
        // The backspace removes the x, leaving 食べ for the る to follow.
        QTest::newRow("typed, corrected and sent")
            << QList<Key>{typed("食"), typed("べ"), typed("x"), backspace, typed("る"), enter}
            << "食べる" << true << 0;
        QTest::newRow("not sent") << QList<Key>{typed("t"), typed("a")} << "ta" << false << 0;
        QTest::newRow("Esc starts again") << QList<Key>{typed("a"), {Qt::Key_Escape, "\x1b"}, typed("b")} << "b"
                                          << false << 0;
        // The backspace after Enter is swallowed too: the a stays and nothing reaches the window.
        QTest::newRow("keys after Enter are dropped")
            << QList<Key>{typed("a"), enter, typed("b"), backspace} << "a" << true << 0;
        // This character takes two QChars, and one backspace has to remove both, or half of it
        // would stay behind the a.
        QTest::newRow("a character beyond 16 bits goes whole")
            << QList<Key>{typed("a"), typed(QString::fromUcs4(U"\U00020BB7")), backspace} << "a" << false << 0;
        // Ctrl+C, F13 and the left arrow make up the three that pass; only the a is kept.
        QTest::newRow("shortcuts and the panes' marker keys pass")
            << QList<Key>{{Qt::Key_C, "c", Qt::ControlModifier}, {Qt::Key_F13, QString()}, typed("a"),
                          {Qt::Key_Left, QString()}}
            << "a" << false << 3;
        // The backspace works inside pasted text as well: 食べx becomes 食べ before the second paste
        // adds る.
        QTest::newRow("pastes in their place, each what was copied at its press")
            << QList<Key>{typed("食"), ctrlV("べx"), backspace, shiftInsert("る"), enter} << "食べる" << true << 0;
        // The \r\n pair gives one blank, not two, and the closing \n gives the blank at the end.
        QTest::newRow("a paste's line breaks become blanks")
            << QList<Key>{ctrlV("食べる\r\nのむ\n")} << "食べる のむ " << false << 0;
        QTest::newRow("nothing copied: nothing pasted") << QList<Key>{typed("a"), ctrlV("")} << "a" << false << 0;
        QTest::newRow("a paste after Enter is dropped")
            << QList<Key>{typed("a"), enter, ctrlV("b")} << "a" << true << 0;
    }
    void keysAreKept()
    {
        QFETCH(QList<Key>, keys);
        KeyTarget window;
        StartupTypeAhead typeAhead;
        for (const Key &key : keys)
            press(&window, key);
        const StartupTypeAhead::Typed kept = typeAhead.take();
        QTEST(kept.text, "text");
        QTEST(kept.enter, "enter");
        QTEST(window.pressesReached, "passed");
    }

    void onceTakenKeysPass()
    {
        KeyTarget window;
        StartupTypeAhead typeAhead;
        press(&window, typed("a"));
        QCOMPARE(typeAhead.take().text, QString("a"));
        press(&window, typed("b"));
        press(&window, {Qt::Key_Return, "\r"});
        QCOMPARE(window.pressesReached, 2);
        // The b and the Enter went to the window, so a second take has nothing to hand over,
        // although the object still exists.
        const StartupTypeAhead::Typed again = typeAhead.take();
        QVERIFY(again.text.isEmpty());
        QVERIFY(!again.enter);
    }
};

YOMIRA_TEST(StartupTypeAheadTest)
#include "tst_StartupTypeAhead.moc"
