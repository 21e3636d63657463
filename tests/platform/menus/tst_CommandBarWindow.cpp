/*
 * Builds a real main window around one command set and drives it with simulated keys, mouse clicks
 * and context menu events. BarWindow adds the buttons first, then makes the menu bar and tool bar
 * from their two roots; clicks from either arrive in one list through buttonClick. A key goes
 * first to the shortcuts and reaches the focused KeyRecorder only if none takes it, so the tests
 * can tell a command that ran from a key that passed through. Tests that send input call
 * showActive beforehand, while those on the bars' contents need no visible window.
 */
#include "CommandBar.h"
#include "TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// The window's focused widget: notes every key that reaches it.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    // The base class is not called: it would ignore the key and let it travel on to the parent.
    // Here the event stays accepted and ends at this widget.
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

QIcon plainIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions)
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// A main window with a menu bar and a tool bar built from the roots "MENU" and "TOOLBAR" of
// one command set, the focus on a widget of its own; every click is noted in `clicks`.
struct BarWindow {
    // Declared before the window and so destroyed after it: the window and the bars it owns go
    // first, while the command set still exists.
    CommandBar commands;
    QMainWindow window;
    // Made without a parent; setCentralWidget in the constructor hands it to the window, which
    // deletes it.
    KeyRecorder *focus = new KeyRecorder;
    QMenuBar *menuBar = nullptr;
    QToolBar *toolBar = nullptr;
    QStringList clicks;

    BarWindow()
    {
        // Buttons name their icon by its place in this list: 0 is red, 1 is blue.
        commands.setIcons({plainIcon(Qt::red), plainIcon(Qt::blue)});
        const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | Qt::Key(key)); };
        // Neither "MENU" nor "TOOLBAR" is added as a button; a root needs only keys that begin
        // with it.
        commands.addButton("MENU:FILE", -1, "文件(&F)", ButtonStyle::Item);
        commands.addButton("MENU:DICT", -1, "词库(&D)", ButtonStyle::Item);
        commands.addButton("MENU:ABOUT", -1, "关于(&A)", ButtonStyle::Item);
        commands.addButton("MENU:FILE:新建", 1, "新建(&N)...", ButtonStyle::Item, ctrl(Qt::Key_N));
        commands.addButton("MENU:FILE:L1", -1, QString(), ButtonStyle::Separator);
        commands.addButton("MENU:FILE:关闭", -1, "关闭(&C)", ButtonStyle::Item);
        commands.addButton("MENU:DICT:添加", -1, "添加(&A)", ButtonStyle::Item, QKeySequence(Qt::Key_F2));
        commands.addButton("MENU:DICT:日汉", -1, "日汉录入模式(&J)", ButtonStyle::Option, QKeySequence(Qt::Key_F6));
        commands.addButton("MENU:DICT:汉日", -1, "汉日录入模式(&C)", ButtonStyle::Option, QKeySequence(Qt::Key_F7));
        commands.addButton("TOOLBAR:新建", 1, "新建", ButtonStyle::Item);
        commands.addButton("TOOLBAR:L1", 1, "L1", ButtonStyle::Separator);
        commands.addButton("TOOLBAR:添加", 0, "添加", ButtonStyle::Item);
        commands.addButton("TOOLBAR:预览", 0, "预览", ButtonStyle::Check);
        // The window is the context object, so the connection ends with it. The lambda writes to
        // this struct's own list, so the struct must stay where it was made.
        QObject::connect(&commands, &CommandBar::buttonClick, &window, [this](const QString &key) { clicks << key; });

        menuBar = commands.buildMenuBar("MENU", &window);
        toolBar = commands.buildToolBar("TOOLBAR", &window);
        window.setMenuBar(menuBar);
        window.addToolBar(toolBar);
        focus->setFocusPolicy(Qt::StrongFocus);
        window.setCentralWidget(focus);
    }

    // Shortcuts work only in the active window, so a test must check the result before sending
    // keys. The order counts: the window is shown, then activated, then the focus is set, and the
    // wait is bounded.
    bool showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        focus->setFocus();
        return QTest::qWaitForWindowActive(&window, EventWaits::BoundMs);
    }

    // Null when the action's widget is no tool button. A separator has a widget of another class,
    // so the cast fails for "TOOLBAR:L1", and a test relies on that.
    QToolButton *toolButton(const QString &key) const
    {
        return qobject_cast<QToolButton *>(toolBar->widgetForAction(commands.action(key)));
    }
};

} // namespace

// A window's menu bar and tool bar made from the keys of one command set, as a program's
// main window carries them: what each bar holds, the shortcuts, disabled buttons by mouse
// and by key, and no context menu of their own.
class CommandBarWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuBarFromTheRoot()
    {
        BarWindow bars;
        QVERIFY(bars.menuBar);
        QCOMPARE(texts(bars.menuBar->actions()), (QStringList{"文件(&F)", "词库(&D)", "关于(&A)"}));
        QMenu *file = bars.commands.action("MENU:FILE")->menu();
        QVERIFY(file);
        QCOMPARE(file, bars.commands.bar("MENU:FILE")); // the same menu pops up by its key
        QCOMPARE(texts(file->actions()), (QStringList{"新建(&N)...", "-", "关闭(&C)"}));
        QCOMPARE(file->actions().first()->shortcut(), QKeySequence("Ctrl+N"));
        QVERIFY(!file->actions().first()->icon().isNull());
        // A top button without items is a command of its own.
        QVERIFY(!bars.commands.action("MENU:ABOUT")->menu());
        QVERIFY(!bars.commands.buildMenuBar("NOROOT"));
    }

    void toolBarFromTheRoot()
    {
        BarWindow bars;
        QVERIFY(bars.toolBar);
        // The separator was added with a text and an icon index like the others, yet it has to
        // show as a plain rule.
        QCOMPARE(texts(bars.toolBar->actions()), (QStringList{"新建", "-", "添加", "预览"}));
        QCOMPARE(bars.toolBar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QToolButton *button = bars.toolButton("TOOLBAR:新建");
        QVERIFY(button);
        QCOMPARE(button->text(), QString("新建"));
        QVERIFY(!button->icon().isNull());
        QVERIFY(!bars.toolButton("TOOLBAR:L1")); // a rule, no button
        QVERIFY(bars.toolButton("TOOLBAR:预览")->isCheckable());
        QVERIFY(!bars.toolBar->isMovable());
        QVERIFY(!bars.commands.buildToolBar("NOROOT"));
    }

    void shortcuts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The key of the button switched off before the window is shown; an empty text switches
        // off none.
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("keyReachesFocus");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << QString() << QStringList{"MENU:FILE:新建"} << false;
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << QString() << QStringList{"MENU:DICT:添加"} << false;
        QTest::newRow("F6 option") << int(Qt::Key_F6) << 0 << QString() << QStringList{"MENU:DICT:日汉"} << false;
        // A disabled action gives up its shortcut, so the key is not swallowed: no click is noted
        // and the focused widget gets N.
        QTest::newRow("Ctrl+N disabled") << int(Qt::Key_N) << ctrl << "MENU:FILE:新建" << QStringList() << true;
        QTest::newRow("F2 disabled") << int(Qt::Key_F2) << 0 << "MENU:DICT:添加" << QStringList() << true;
        QTest::newRow("no shortcut") << int(Qt::Key_F3) << 0 << QString() << QStringList() << true;
    }
    void shortcuts()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, disabled);
        QFETCH(QStringList, clicks);
        QFETCH(bool, keyReachesFocus);
        BarWindow bars;
        if (!disabled.isEmpty())
            bars.commands.setEnabled(disabled, false);
        QVERIFY(bars.showActive());
        QTest::keyClick(bars.focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(bars.clicks, clicks);
        // The list is searched and not compared whole, because keyClick with Ctrl also sends a
        // press of the Control key itself, which the recorder notes as well.
        QCOMPARE(bars.focus->keys.contains(key), keyReachesFocus);
    }

    void optionShortcutsMoveTheMark()
    {
        BarWindow bars;
        QVERIFY(bars.showActive());
        // F6 marks the first option and F7 the second. Both lie under "MENU:DICT", so choosing the
        // second has to take the mark off the first.
        QTest::keyClick(bars.focus, Qt::Key_F6);
        QTest::keyClick(bars.focus, Qt::Key_F7);
        QVERIFY(!bars.commands.isChecked("MENU:DICT:日汉"));
        QVERIFY(bars.commands.isChecked("MENU:DICT:汉日"));
    }

    void disabledButtonsRunNothingByMouse()
    {
        BarWindow bars;
        QVERIFY(bars.showActive());
        bars.commands.setEnabled("MENU:FILE:关闭", false);
        bars.commands.setEnabled("TOOLBAR:添加", false);

        QMenu *file = bars.commands.bar("MENU:FILE");
        bars.commands.showPopupMenu(100, 100, "MENU:FILE");
        // The click positions come from the menu's laid-out items, so the menu has to be on screen
        // before they are worked out.
        QVERIFY(QTest::qWaitForWindowExposed(file, EventWaits::BoundMs));
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(bars.commands.action("MENU:FILE:关闭")).center());
        QVERIFY(bars.clicks.isEmpty());
        // The same kind of click on an enabled item must be noted. This shows that clicks do reach
        // the menu, so the empty list above is not the result of a missed position.
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(bars.commands.action("MENU:FILE:新建")).center());
        QCOMPARE(bars.clicks, QStringList{"MENU:FILE:新建"});

        QTest::mouseClick(bars.toolButton("TOOLBAR:添加"), Qt::LeftButton);
        // Again an enabled button follows the disabled one as a control: of the two clicks, only
        // this one is added to the list.
        QTest::mouseClick(bars.toolButton("TOOLBAR:新建"), Qt::LeftButton);
        QCOMPARE(bars.clicks, (QStringList{"MENU:FILE:新建", "TOOLBAR:新建"}));

        // Nor when something triggers the disabled action itself.
        bars.commands.action("TOOLBAR:添加")->trigger();
        QCOMPARE(bars.clicks.size(), 2);
    }

    void noContextMenuOnTheBars()
    {
        BarWindow bars;
        QVERIFY(bars.showActive());
        // A menu that does show is noted and closed, so the test goes on whatever happens.
        QStringList shown;
        // Notes the class name, so a failed comparison tells which kind of menu appeared, and
        // closes the popup so that it cannot block what follows.
        const auto noteAndClose = [&shown] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                shown << popup->metaObject()->className();
                popup->close();
            }
        };
        // A menu run with exec would keep sendEvent below from returning. The timer still fires
        // inside the menu's own loop, every 20 ms, and closes it, so the test fails on the
        // comparison and does not hang.
        QTimer closer; // a menu run in an event loop of its own
        connect(&closer, &QTimer::timeout, &closer, noteAndClose);
        closer.start(20);
        // The button is tried apart from its tool bar, as the event goes to the child first and
        // the child could answer it differently.
        for (QWidget *target : {static_cast<QWidget *>(bars.menuBar), static_cast<QWidget *>(bars.toolBar),
                                static_cast<QWidget *>(bars.toolButton("TOOLBAR:新建"))}) {
            const QPoint inside = target->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, inside, target->mapToGlobal(inside));
            QApplication::sendEvent(target, &event);
            // A menu opened with popup returns at once, before the timer has had an event loop to
            // fire in. Closing it here also keeps it from being there for the next target.
            noteAndClose(); // a menu that popped up is showing now
        }
        QCOMPARE(shown, QStringList());
        // Opening or closing a menu must not have run a command either.
        QVERIFY(bars.clicks.isEmpty());
    }
};

YOMIRA_TEST(CommandBarWindowTest)
#include "tst_CommandBarWindow.moc"
