/*
 * Checks a CommandBar without any window around it: buttons are added under colon-separated keys,
 * buildBar turns the keys below a root into nested menus, and the tests then look up menus and
 * actions by key. Triggering an action stands for the user's click and is reported through
 * buttonClick. Building comes after adding in each test that shows or triggers something. Keys
 * that were never added are asked for too, and must give harmless answers.
 */
#include "CommandBar.h"
#include "SplitKey.h"
#include "TestRegistry.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

// The texts of a bar's items in order, a separator as "-".
QStringList items(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

// The keys of the buttons: how they split, which buttons are a key's children, and the
// popup bars built from them with their check and option marks.
class CommandBarKeysTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("root") << "MAIN" << QStringList{"MAIN"};
        QTest::newRow("child") << "MAIN:HELP" << QStringList{"MAIN", "HELP"};
        // A key has one part more than it has colons, and empty parts are kept: no colon gives one
        // part, "EDIT:" two and "A::B" three.
        QTest::newRow("empty key") << "" << QStringList{""};
        QTest::newRow("trailing colon") << "EDIT:" << QStringList{"EDIT", ""};
        QTest::newRow("two colons") << "A::B" << QStringList{"A", "", "B"};
    }
    void splitKey()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, parts);
        QCOMPARE(SplitKey(key), parts);
    }

    void childrenAreMatchedExactly()
    {
        CommandBar bar;
        // A child's key is the parent's key, a colon and one more part, in the same letter case.
        // "MENUS:OTHER" shares only the first letters with "MENU", and "MENU:FILE:新建" is two
        // levels down, so the root lists just two items.
        bar.addButton("MENU", -1, "root", ButtonStyle::Item);
        bar.addButton("MENU:FILE", -1, "文件(&F)", ButtonStyle::Item);
        bar.addButton("MENUS:OTHER", -1, "not a child: no colon after the key", ButtonStyle::Item);
        bar.addButton("menu:LOWER", -1, "not a child: other letter case", ButtonStyle::Item);
        bar.addButton("MENU:FILE:新建", -1, "新建(&N)...", ButtonStyle::Item);
        // The first button of a key wins whole: below, the menu still has the first text and the
        // style is still Item, not Check.
        bar.addButton("MENU:FILE:新建", -1, "a second button of a key is ignored", ButtonStyle::Check);
        bar.addButton("MENU:FILE:L1", -1, QString(), ButtonStyle::Separator);
        bar.addButton("MENU:FILE:退出", -1, "退出(&X)", ButtonStyle::Item);
        bar.addButton("MENU:VIEW", -1, "视图(&V)", ButtonStyle::Item);

        // One call on the root builds the deeper levels as well, which is why the menu of
        // "MENU:FILE" can be looked up afterwards.
        QMenu *root = bar.buildBar("MENU");
        QVERIFY(root);
        QCOMPARE(items(root), (QStringList{"文件(&F)", "视图(&V)"}));
        QCOMPARE(items(bar.bar("MENU:FILE")), (QStringList{"新建(&N)...", "-", "退出(&X)"}));
        QCOMPARE(bar.action("MENU:FILE")->menu(), bar.bar("MENU:FILE"));
        // A button without items stays a plain button.
        QVERIFY(!bar.bar("MENU:VIEW"));
        QVERIFY(!bar.action("MENU:VIEW")->menu());
        QCOMPARE(bar.style("MENU:FILE:新建"), ButtonStyle::Item);
        // With no button below the key there is no menu to give, so the result is null.
        QVERIFY(!bar.buildBar("NOTHING"));
    }

    void markFlipsBeforeTheClickIsReported()
    {
        CommandBar bar;
        bar.addButton("MODE", -1, "mode", ButtonStyle::Item);
        bar.addButton("MODE:QUICK", -1, "快速", ButtonStyle::Option);
        bar.addButton("MODE:STANDARD", -1, "标准", ButtonStyle::Option);
        bar.addButton("MODE:PAGED", -1, "分页", ButtonStyle::Check);
        bar.addButton("MODE:HELP", -1, "帮助", ButtonStyle::Item);
        bar.buildBar("MODE");
        QStringList seen;
        // The mark is read inside the handler, so each entry records it as a receiver of the
        // signal sees it. Reading it after the trigger could not show whether the flip came first.
        connect(&bar, &CommandBar::buttonClick, this, [&](const QString &key) {
            seen << key + (bar.isChecked(key) ? "+" : "-");
        });
        bar.action("MODE:PAGED")->trigger();
        bar.action("MODE:PAGED")->trigger();
        // Setting a mark from code reports no click: five triggers give five entries, and this
        // call adds none. It also gives QUICK a chosen option to take the mark from.
        bar.setChecked("MODE:STANDARD", true);
        bar.action("MODE:QUICK")->trigger();
        bar.action("MODE:QUICK")->trigger(); // an option stays chosen
        // A plain item carries no mark, so it is reported with "-" even though it was clicked.
        bar.action("MODE:HELP")->trigger();
        QCOMPARE(seen, (QStringList{"MODE:PAGED+", "MODE:PAGED-", "MODE:QUICK+", "MODE:QUICK+", "MODE:HELP-"}));
        QVERIFY(!bar.isChecked("MODE:STANDARD"));
    }

    void unknownKeysReadAsNothing()
    {
        CommandBar bar;
        // Both setters must pass over an unknown key without making a button for it; otherwise the
        // getters below would read back the true set here.
        bar.setChecked("NO:SUCH", true);
        bar.setEnabled("NO:SUCH", true);
        QVERIFY(!bar.isChecked("NO:SUCH"));
        QVERIFY(!bar.isEnabled("NO:SUCH"));
        QVERIFY(!bar.isVisible("NO:SUCH"));
        QCOMPARE(bar.iconIndex("NO:SUCH"), -1);
        QVERIFY(!bar.action("NO:SUCH"));
    }

    void popupByBarKey()
    {
        CommandBar bar;
        bar.addButton("SERVER", -1, "server", ButtonStyle::Item);
        bar.addButton("SERVER:END", -1, "退出(&Q)", ButtonStyle::Item);
        bar.buildBar("SERVER");
        // A refused popup must also leave no bar noted as shown, which is checked before the one
        // that succeeds.
        QVERIFY(!bar.showPopupMenu(10, 10, "NOSUCHBAR"));
        QVERIFY(!bar.shownBar());
        QVERIFY(bar.showPopupMenu(30, 40, "SERVER"));
        QCOMPARE(bar.shownBar(), bar.bar("SERVER"));
        // Closes the popup, so that it does not stay open and take the input of later tests.
        bar.bar("SERVER")->hide();
    }
};

YOMIRA_TEST(CommandBarKeysTest)
#include "tst_CommandBarKeys.moc"
