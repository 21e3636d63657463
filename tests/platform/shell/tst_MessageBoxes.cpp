/*
 * Shows real message boxes through QtMessageBoxes and answers each from a driver while show()
 * blocks. The driver first copies what the box displays, then presses a key or clicks a button;
 * once show() returns, its answer and the copied values are compared with the row. One table
 * covers icons, buttons and closing, a second covers moving through the buttons with the keyboard
 * alone. The last test runs the fake and checks its queued answers, its fallback answers and its
 * record of calls.
 */
#include "DialogDriver.h"
#include "FakeMessageBoxes.h"
#include "QtMessageBoxes.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

using Answer = MessageBoxes::Answer;
using Buttons = MessageBoxes::Buttons;
using Icon = MessageBoxes::Icon;

namespace {

// What the box showed, read while it was up.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Starts as AutoText so that a label that was not found fails the later comparison with
    // PlainText.
    Qt::TextFormat format = Qt::AutoText;
    QString fontFamily;
};

} // namespace

// The real message boxes, each answered by a click or a key while it waits, and the tests'
// fake of them.
class MessageBoxesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answers_data()
    {
        // Enum values travel through the table as int and are cast back in the test, so one plain
        // column type serves both the shell's enums and Qt's.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("key");    // a key pressed in the box, or 0
        QTest::addColumn<int>("clicked"); // else the button clicked
        QTest::addColumn<int>("boxIcon");
        QTest::addColumn<int>("boxButtons");
        QTest::addColumn<int>("answer");
        const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel, yes = QMessageBox::Yes, no = QMessageBox::No;
        QTest::newRow("OK, no icon") << int(Buttons::Ok) << int(Icon::None) << 0 << ok << int(QMessageBox::NoIcon) << ok
                                     << int(Answer::Ok);
        // With a lone OK button, Escape has nothing to decline and counts as Ok.
        QTest::newRow("OK closed by Esc") << int(Buttons::Ok) << int(Icon::Information) << int(Qt::Key_Escape) << 0
                                          << int(QMessageBox::Information) << ok << int(Answer::Ok);
        QTest::newRow("Yes") << int(Buttons::YesNo) << int(Icon::Question) << 0 << yes << int(QMessageBox::Question)
                             << (yes | no) << int(Answer::Yes);
        QTest::newRow("No") << int(Buttons::YesNo) << int(Icon::Question) << 0 << no << int(QMessageBox::Question)
                            << (yes | no) << int(Answer::No);
        QTest::newRow("Yes/No closed by Esc") << int(Buttons::YesNo) << int(Icon::Question) << int(Qt::Key_Escape) << 0
                                              << int(QMessageBox::Question) << (yes | no) << int(Answer::No);
        // A yes/no question is asked before something is replaced: Enter keeps it.
        QTest::newRow("Yes/No, Enter takes No") << int(Buttons::YesNo) << int(Icon::Warning) << int(Qt::Key_Return) << 0
                                                << int(QMessageBox::Warning) << (yes | no) << int(Answer::No);
        QTest::newRow("Cancel") << int(Buttons::OkCancel) << int(Icon::Warning) << 0 << cancel << int(QMessageBox::Warning)
                                << (ok | cancel) << int(Answer::Cancel);
        // The shell's Error icon is shown as Qt's Critical one, and Escape means Cancel even
        // though OK is the button Enter takes.
        QTest::newRow("OK/Cancel closed by Esc") << int(Buttons::OkCancel) << int(Icon::Error) << int(Qt::Key_Escape) << 0
                                                 << int(QMessageBox::Critical) << (ok | cancel) << int(Answer::Cancel);
        QTest::newRow("OK/Cancel, Enter takes OK") << int(Buttons::OkCancel) << int(Icon::Warning) << int(Qt::Key_Return)
                                                   << 0 << int(QMessageBox::Warning) << (ok | cancel) << int(Answer::Ok);
    }
    void answers()
    {
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(int, key);
        QFETCH(int, clicked);
        QFETCH(int, boxIcon);
        QFETCH(int, boxButtons);
        QFETCH(int, answer);

        SeenBox seen;
        const auto driver = whenDialogShows<QMessageBox>([&](QMessageBox *box) {
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            // Qt's object name for the label holding the message. Format and font are read from
            // the label itself, the widget that draws the text.
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                seen.format = label->textFormat();
                seen.fontFamily = QFontInfo(label->font()).family();
            }
            if (key)
                QTest::keyClick(box, Qt::Key(key));
            else
                box->button(QMessageBox::StandardButton(clicked))->click();
        });
        // A text that looks like markup, as a file name in a message may.
        const QString text = QStringLiteral("<b>无法获得安装文件配置！</b> 読み込めません");
        QtMessageBoxes boxes;
        QCOMPARE(int(boxes.show("Tonalis", text, Icon(icon), Buttons(buttons))), answer);
        QCOMPARE(seen.title, QString("Tonalis"));
        QCOMPARE(seen.text, text);
        // As plain text the tags in the message stay visible; under AutoText Qt could take them
        // for formatting.
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(int(seen.icon), boxIcon);
        QCOMPARE(int(seen.buttons), boxButtons);
        // QFontInfo names the font really used, not the one asked for, so this line needs that
        // font installed on the machine.
        QCOMPARE(seen.fontFamily, QString("Noto Sans CJK SC"));
    }

    // Answered from the keyboard alone: the box opens with the keyboard, its mark drawn, on
    // OK, or on "no" of a yes/no question; Tab goes round the buttons, Enter or Space answers
    // with the focused one, Escape declines.
    void keyboardAnswers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("startsOn");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("answer");
        const int ok = QMessageBox::Ok, no = QMessageBox::No;
        const int tab = Qt::Key_Tab, enter = Qt::Key_Return, space = Qt::Key_Space, escape = Qt::Key_Escape;
        const int yesNo = int(Buttons::YesNo), okCancel = int(Buttons::OkCancel);
        QTest::newRow("OK, Enter") << int(Buttons::Ok) << ok << QList<int>{enter} << int(Answer::Ok);
        QTest::newRow("OK, Space") << int(Buttons::Ok) << ok << QList<int>{space} << int(Answer::Ok);
        QTest::newRow("yes/no, Enter") << yesNo << no << QList<int>{enter} << int(Answer::No);
        QTest::newRow("yes/no, Space") << yesNo << no << QList<int>{space} << int(Answer::No);
        // Focus starts on No, Tab moves it to Yes, and Enter answers with Yes.
        QTest::newRow("yes/no, Tab, Enter") << yesNo << no << QList<int>{tab, enter} << int(Answer::Yes);
        QTest::newRow("yes/no, Tab, Space") << yesNo << no << QList<int>{tab, space} << int(Answer::Yes);
        // With two buttons the second Tab comes round to No again, so Enter gives No.
        QTest::newRow("yes/no, Tab twice, Enter") << yesNo << no << QList<int>{tab, tab, enter} << int(Answer::No);
        // Escape declines whichever button is focused: after Tab the focus is on Yes, yet the
        // answer is No.
        QTest::newRow("yes/no, on yes, Escape") << yesNo << no << QList<int>{tab, escape} << int(Answer::No);
        QTest::newRow("OK/Cancel, Enter") << okCancel << ok << QList<int>{enter} << int(Answer::Ok);
        QTest::newRow("OK/Cancel, Tab, Enter") << okCancel << ok << QList<int>{tab, enter} << int(Answer::Cancel);
        QTest::newRow("OK/Cancel, Escape") << okCancel << ok << QList<int>{escape} << int(Answer::Cancel);
    }
    void keyboardAnswers()
    {
        QFETCH(int, buttons);
        QFETCH(int, startsOn);
        QFETCH(QList<int>, keys);
        QFETCH(int, answer);
        // NoButton matches no row, so a box that opens without a focused button fails the check.
        int focused = QMessageBox::NoButton;
        bool marked = false;
        const auto driver = whenDialogShows<QMessageBox>([&](QMessageBox *box) {
            if (auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
                focused = box->standardButton(button);
            // Taken before any key is sent, because Tab sets this attribute itself and would hide
            // a box that opened without its focus mark.
            marked = box->testAttribute(Qt::WA_KeyboardFocusChange);
            // The focused widget is looked up again for each key, since Tab moves the focus; keys
            // sent to the first button throughout would answer with that button.
            for (const int key : keys)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        });
        QtMessageBoxes boxes;
        QCOMPARE(int(boxes.show("Autovela", "文件", Icon::Question, Buttons(buttons))), answer);
        QCOMPARE(focused, startsOn);
        QVERIFY(marked);
    }

    void fakeNotesBoxesAndAnswersInTurn()
    {
        FakeMessageBoxes boxes;
        // A single answer is queued, and the first box uses it up. The later ones get a fallback
        // that fits their buttons: Cancel for OkCancel, Ok for Ok.
        boxes.answers << Answer::Yes;
        QCOMPARE(boxes.show("Autovela", "Restart Computer", Icon::Question, Buttons::YesNo), Answer::Yes);
        QCOMPARE(boxes.show("Autovela", "Restart Computer", Icon::Warning, Buttons::OkCancel), Answer::Cancel);
        QCOMPARE(boxes.show("Manager", "ERROR!#5", Icon::None, Buttons::Ok), Answer::Ok);
        // Each call is recorded, whether its answer was queued or not, in the order the boxes were
        // shown.
        QCOMPARE(boxes.shown.size(), 3);
        QCOMPARE(boxes.shown[0].text, QString("Restart Computer"));
        QCOMPARE(boxes.shown[1].icon, Icon::Warning);
        QCOMPARE(boxes.shown[2].title, QString("Manager"));
        QCOMPARE(boxes.shown[2].buttons, Buttons::Ok);
    }
};

YOMIRA_TEST(MessageBoxesTest)
#include "tst_MessageBoxes.moc"
