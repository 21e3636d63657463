/*
 * Compares the window's bars, flattened to text, with expected lines, then walks a document
 * through opening, closing, creating, saving as and cancelling and compares the disabled commands
 * with EditorButtons::fileDependent(). The last test sends key events to the window instead of
 * triggering actions through Harness::choose(), so that the shortcuts themselves are exercised.
 * Every test builds its own Harness, but the installation folder is shared, so files made by one
 * row are still there for the next.
 */
#include "EditorButtons.h"
#include "EditorFixture.h"
#include "TestRegistry.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace EditorFixture;

namespace {

// One line per button as the user meets it: the caption, the shortcut shown beside it, and
// a mark for a check item ("[ ]") and for one of an option group ("( )").
QString described(const QList<QAction *> &actions)
{
    QStringList items;
    for (const QAction *action : actions) {
        // A separator is kept as "-" so that the grouping of the buttons is compared along with
        // their order.
        if (action->isSeparator()) {
            items << QStringLiteral("-");
            continue;
        }
        QString item = action->text();
        // toString() gives the portable form by default, so "Ctrl+N" reads the same whatever the
        // language of the system.
        if (!action->shortcut().isEmpty())
            item += QLatin1Char(' ') + action->shortcut().toString();
        // A checkable member of an exclusive group would match both tests, so the group is asked
        // first; the other order would mark 日汉录入模式 in the dictionary menu "[ ]" instead of "( )".
        if (action->actionGroup() && action->actionGroup()->isExclusive())
            item += QStringLiteral(" ( )");
        else if (action->isCheckable())
            item += QStringLiteral(" [ ]");
        items << item;
    }
    return items.join(QLatin1String(" | "));
}

QStringList disabledKeys(const CommandBar &commands)
{
    QStringList keys;
    for (const QString &key : commands.keys())
        if (!commands.isEnabled(key))
            keys << key;
    return keys;
}

} // namespace

// The editor's menu bar and tool bar as the user sees them, which commands the document
// state switches, and that a switched-off command does nothing however it is chosen.
class EditorCommandSetTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    void bars_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("items");
        QTest::newRow("menu bar") << "MENU" << "文件(&F) | 编辑(&E) | 视图(&V) | 词库(&D) | 帮助(&H)";
        QTest::newRow("file") << "MENU:FILE"
                              << "新建(&N)... Ctrl+N | 打开(&O)... Ctrl+O | 另存为(&A)... | 关闭(&C) | - | 退出(&X)";
        QTest::newRow("edit") << "MENU:EDIT"
                              << "撤销(&U) Ctrl+Z | 重复(&R) | - | 剪切(&T) Ctrl+X | 复制(&C) Ctrl+C | 粘贴(&P) Ctrl+V"
                                 " | - | 转换为日文汉字(&J) | 转换为中文汉字(&N)";
        QTest::newRow("view") << "MENU:VIEW" << "编辑视图(&E) [ ] | 预览视图(&P) [ ]";
        // Previous, next, first, last, with the keys F10, F11, F9, F12.
        QTest::newRow("dictionary") << "MENU:DICT"
                                    << "添加(&A) F2 | 删除(&D) F3 | 搜索(&S) | - | 日汉录入模式(&J) F6 ( ) | "
                                       "汉日录入模式(&C) F7 ( ) | - | 移动到上一条(&P) F10 | 移动到下一条(&N) F11 | "
                                       "移动到最前(&F) F9 | 移动到最后(&L) F12";
        QTest::newRow("help") << "MENU:HELP" << "内容(&C)... F1 | 关于(&A)...";
        // The captions here carry no mnemonic and no shortcut. 日汉 and 汉日 are expected as plain
        // check items, while the same two modes in the dictionary menu belong to an exclusive
        // group.
        QTest::newRow("tool bar") << "TOOLBAR"
                                  << "新建 | 打开 | - | 剪切 | 复制 | 粘贴 | - | 撤销 | 重复 | - | 添加 | 删除 | - | "
                                     "编辑 [ ] | 预览 [ ] | - | 日汉 [ ] | 汉日 [ ] | - | 帮助";
    }
    void bars()
    {
        QFETCH(QString, bar);
        QFETCH(QString, items);
        Harness editor(m_installation);
        QList<QAction *> actions;
        // "MENU" and "TOOLBAR" stand for the two bars the window holds itself; the other keys are
        // menus looked up in the command bar.
        if (bar == QLatin1String("MENU"))
            actions = editor.window.menuBar()->actions();
        else if (bar == QLatin1String("TOOLBAR"))
            actions = editor.window.toolBar()->actions();
        else
            actions = editor.commands().bar(bar)->actions();
        QCOMPARE(described(actions), items);
    }

    void toolBarShowsPictures()
    {
        Harness editor(m_installation);
        for (QAction *action : editor.window.toolBar()->actions())
            QVERIFY2(action->isSeparator() || !action->icon().isNull(), qPrintable(action->text()));
    }

    // The commands that need an open file, in each state the document passes through.
    void documentStates_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("open");
        QTest::newRow("at start") << QStringList{} << false;
        QTest::newRow("file opened") << QStringList{"open"} << true;
        QTest::newRow("closed again") << QStringList{"open", "close"} << false;
        QTest::newRow("new file") << QStringList{"new"} << true;
        QTest::newRow("saved as") << QStringList{"open", "save as"} << true;
        QTest::newRow("opened after close") << QStringList{"open", "close", "open"} << true;
        QTest::newRow("open cancelled while closed") << QStringList{"cancel"} << false;
    }
    void documentStates()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, open);
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("states.YOMIRA"), {typed(QStringLiteral("あ"))});
        for (const QString &step : steps) {
            if (step == QLatin1String("open")) {
                QVERIFY(editor.open(path));
            } else if (step == QLatin1String("close")) {
                QVERIFY(editor.choose(QStringLiteral("MENU:FILE:关闭")));
            } else if (step == QLatin1String("new")) {
                editor.dialogs.answer = m_installation.file(QStringLiteral("fresh.YOMIRA"));
                // The folder outlives the row, so a file left there by an earlier run of this step
                // is removed and the command meets a name not in use.
                QFile::remove(*editor.dialogs.answer);
                QVERIFY(editor.choose(QStringLiteral("TOOLBAR:新建")));
            } else if (step == QLatin1String("save as")) {
                editor.dialogs.answer = m_installation.file(QStringLiteral("copy.YOMIRA"));
                QFile::remove(*editor.dialogs.answer);
                QVERIFY(editor.choose(QStringLiteral("MENU:FILE:另存为")));
            } else if (step == QLatin1String("cancel")) {
                editor.dialogs.answer.reset();
                QVERIFY(editor.choose(QStringLiteral("TOOLBAR:打开")));
            }
        }
        // With a file open nothing at all may be disabled; without one, exactly the file-dependent
        // commands are. Both lists are sorted because the order of the keys is not under test, and
        // comparing them whole also catches a command switched off that should not be.
        QStringList expected = open ? QStringList() : EditorButtons::fileDependent();
        expected.sort();
        QStringList disabled = disabledKeys(editor.commands());
        disabled.sort();
        QCOMPARE(disabled, expected);
        QCOMPARE(editor.window.isPanelShown(EditorWindow::Panel::Start), !open);
    }

    void switchedOffShortcutsDoNothing()
    {
        Harness editor(m_installation);
        editor.window.show();
        // Qt matches a window's shortcuts only while that window is active, so without this wait
        // the keys below would do nothing for the wrong reason and the test would prove nothing.
        QApplication::setActiveWindow(&editor.window);
        QVERIFY(QTest::qWaitForWindowActive(&editor.window, EventWaits::BoundMs));
        // The keys need a widget to go to; the window itself serves when nothing in it has the
        // focus.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &editor.window;
        // Add, Delete, next record, 汉日 and Close's menu key: no file is open.
        for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F11, Qt::Key_F7})
            QTest::keyClick(focus, key);
        QVERIFY(editor.settle());
        QVERIFY(!editor.editor.document());
        QVERIFY(!editor.shown(EditorWindow::Panel::Delete));
        QCOMPARE(editor.page.fetches, 0);
        QVERIFY(!editor.commands().isChecked(QStringLiteral("MENU:DICT:汉日")));

        // Open is always on: its key asks for a file.
        QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(editor.settle());
        // The whole list is compared, so this also shows that none of the earlier keys asked for a
        // file.
        QCOMPARE(editor.dialogs.asked, QStringList{"open *.YOMIRA"});
    }
};

YOMIRA_TEST(EditorCommandSetTest)
#include "tst_EditorCommandSet.moc"
