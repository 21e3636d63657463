/*
 * Drives the editor window with real key events and checks that its delete, overwrite and error
 * panels can be answered without a mouse. The data-driven test opens a panel, sends a row's keys
 * to whatever widget holds the keyboard, and then checks the dictionary files and that focus is
 * back on the entry page. A second test checks that the Escape sent after Shift+Alt leaves an open
 * panel standing. Both need the window shown and active first, since keyboard focus is only
 * meaningful in an active window.
 */
#include "EditorFixture.h"
#include "HtmlPane.h"
#include "ShiftAltEscape.h"
#include "TestRegistry.h"
#include "text/TextFiles.h"

#include <QApplication>

using namespace EditorFixture;

// The editor's panels answered from the keyboard alone: each opens with the keyboard (and
// its mark) on the answer that changes nothing, Tab and Shift+Tab go round its buttons,
// Enter or Space answers with the focused one, Escape changes nothing; then the keyboard
// is back where it was.
class PanelKeyboardTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    // Each row is a panel, the keys pressed in it and whether its action goes through. The delete
    // and overwrite panels open on 否, so a lone Enter or Space must change nothing, while a Tab
    // first moves to 是.
    void panelsAnsweredByKeys_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("done"); // the record deleted, the file overwritten
        const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab, enter = Qt::Key_Return, space = Qt::Key_Space;
        const int escape = Qt::Key_Escape;
        QTest::newRow("delete: Escape keeps") << "delete" << QList<int>{escape} << false;
        QTest::newRow("delete: Enter on 否 keeps") << "delete" << QList<int>{enter} << false;
        QTest::newRow("delete: Space on 否 keeps") << "delete" << QList<int>{space} << false;
        QTest::newRow("delete: Tab, Enter deletes") << "delete" << QList<int>{tab, enter} << true;
        QTest::newRow("delete: Tab, Space deletes") << "delete" << QList<int>{tab, space} << true;
        QTest::newRow("delete: Shift+Tab, Enter deletes") << "delete" << QList<int>{backtab, enter} << true;
        // With two buttons, the first Tab goes from 否 to 是 and the second wraps back to 否, so
        // Enter then keeps the record.
        QTest::newRow("delete: Tab twice comes round to 否") << "delete" << QList<int>{tab, tab, enter} << false;
        QTest::newRow("delete: on 是, Escape still keeps") << "delete" << QList<int>{tab, escape} << false;
        QTest::newRow("overwrite: Escape keeps the file") << "overwrite" << QList<int>{escape} << false;
        QTest::newRow("overwrite: Enter on 否 keeps it") << "overwrite" << QList<int>{enter} << false;
        QTest::newRow("overwrite: Tab, Enter overwrites") << "overwrite" << QList<int>{tab, enter} << true;
        QTest::newRow("error: Escape closes") << "error" << QList<int>{escape} << false;
        // The error panel is answered by button 0 alone, so Tab has nowhere else to go and Enter
        // still closes it. The done column is not read for this panel.
        QTest::newRow("error: Tab stays, Enter closes") << "error" << QList<int>{tab, enter} << false;
    }
    void panelsAnsweredByKeys()
    {
        QFETCH(QString, panel);
        QFETCH(QList<int>, keys);
        QFETCH(bool, done);
        const QString path = m_installation.dictionary(QStringLiteral("keys.YOMIRA"), {typed(QStringLiteral("a")),
                                                       typed(QStringLiteral("b")), typed(QStringLiteral("c"))});
        // The target holds one record against three in the open file, so the count alone tells
        // afterwards whether it was overwritten.
        const QString target = m_installation.dictionary(QStringLiteral("keys-target.YOMIRA"), {typed(QStringLiteral("x"))});
        const QString text = m_installation.file(QStringLiteral("keys.txt"));
        // A plain text file the editor cannot open as a dictionary, used to bring up the error
        // panel.
        QVERIFY(WriteTextFile(text, QStringLiteral("not a dictionary")));
        Harness editor(m_installation);
        QVERIFY(editor.open(path));
        editor.window.show();
        QApplication::setActiveWindow(&editor.window);
        QVERIFY(QTest::qWaitForWindowActive(&editor.window, EventWaits::BoundMs));
        // The keyboard on the entry page (the widget of its pane that takes keys).
        HtmlPane *page = editor.window.entryPane();
        page->setFocus();
        // Focus may land on a child of the pane, not the pane itself. The widget is remembered
        // because keys are sent to it and focus must return to exactly this one at the end.
        QWidget *typing = QApplication::focusWidget();
        QVERIFY(typing == page || page->isAncestorOf(typing));

        EditorWindow::Panel which = EditorWindow::Panel::Delete;
        // Index of the button that changes nothing and must hold the focus at first: 1, the 否, for
        // delete and overwrite, and 0 for the error panel.
        int keep = 1;
        if (panel == QLatin1String("delete")) {
            QTest::keyClick(typing, Qt::Key_F3);
        } else if (panel == QLatin1String("overwrite")) {
            which = EditorWindow::Panel::Overwrite;
            editor.dialogs.answer = target;
            editor.commands().action(QStringLiteral("MENU:FILE:另存为"))->trigger();
        } else {
            which = EditorWindow::Panel::Error;
            keep = 0;
            editor.dialogs.answer = text;
            QTest::keyClick(typing, Qt::Key_O, Qt::ControlModifier);
        }
        QVERIFY(editor.settle());
        QVERIFY(editor.shown(which));
        QCOMPARE(QApplication::focusWidget(), editor.window.panel(which)->button(keep));
        QVERIFY(editor.window.testAttribute(Qt::WA_KeyboardFocusChange)); // its focus mark is drawn

        // The focused widget is looked up again for each key, because a Tab before it may have
        // moved the focus to another button.
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(editor.settle());
        QVERIFY(!editor.shown(which));
        if (panel == QLatin1String("delete"))
            QCOMPARE(stored(path).size(), done ? 2 : 3);
        if (panel == QLatin1String("overwrite"))
            QCOMPARE(stored(target).size(), done ? 3 : 1);
        // Holds for every row, whether the panel was confirmed, declined or dismissed with Escape.
        QCOMPARE(QApplication::focusWidget(), typing);
    }

    // Shift+Alt sends its Escape for the page; a panel showing then is not answered by it.
    void shiftAltAnswersNoPanel()
    {
        const QString path = m_installation.dictionary(QStringLiteral("shift alt.YOMIRA"),
                                                       {typed(QStringLiteral("a")), typed(QStringLiteral("b"))});
        Harness editor(m_installation);
        QVERIFY(editor.open(path));
        editor.window.show();
        QApplication::setActiveWindow(&editor.window);
        QVERIFY(QTest::qWaitForWindowActive(&editor.window, EventWaits::BoundMs));
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:删除")));
        QAbstractButton *no = editor.window.panel(EditorWindow::Panel::Delete)->button(1);
        // Focus is waited for, since the key click below must reach a button that already has it.
        QTRY_VERIFY(no->hasFocus());
        const auto *shiftAlt = editor.window.findChild<ShiftAltEscape *>();
        QVERIFY(shiftAlt);
        // Alt pressed with Shift held only starts the wait; the Escape comes later. The test
        // therefore checks that it is pending, waits until it no longer is, and lets the posted
        // event be delivered before looking at the panel.
        QTest::keyClick(no, Qt::Key_Alt, Qt::ShiftModifier);
        QVERIFY(shiftAlt->isPending());
        QTRY_VERIFY_WITH_TIMEOUT(!shiftAlt->isPending(), 10000);
        QCoreApplication::processEvents(); // the Escape it posted
        QVERIFY(editor.settle());
        QVERIFY(editor.shown(EditorWindow::Panel::Delete));
        QVERIFY(no->hasFocus());
        QCOMPARE(stored(path).size(), 2);
    }
};

YOMIRA_TEST(PanelKeyboardTest)
#include "tst_PanelKeyboard.moc"
