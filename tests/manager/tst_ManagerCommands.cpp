/*
 * Drives the manager's import, export, delete and edit buttons over a temporary installation and
 * compares the files, boxes, list and started program with what a table row expects. A row is
 * plain text: its file lines become real files through make(), its situation becomes a lock, an
 * open transaction, a removed file or the like, and files() turns the folders back into the same
 * notation. The order matters: files first, then the Harness, whose window lists them, then
 * selection, disturbance, click and answer. A second test runs the merge after an import and again
 * after a delete.
 */
#include "ManagerFixture.h"
#include "TestRegistry.h"
#include "dictfile/DictionaryFileLock.h"
#include "dictfile/DictionaryMerge.h"

#include <QTest>

using namespace ManagerFixture;

namespace {

using Button = ManagerWindow::Button;
using Panel = ManagerView::Panel;

// A word that is none of the three named here falls through to Edit, so a misspelt command in a
// row would click Edit instead of failing at once.
Button buttonOf(const QString &command)
{
    if (command == QLatin1String("import"))
        return Button::Import;
    if (command == QLatin1String("export"))
        return Button::Export;
    if (command == QLatin1String("delete"))
        return Button::Delete;
    return Button::Edit;
}

// Edit has no panel of its own and falls through to Delete. Its rows leave the answer empty, so
// for them commands() checks that the delete panel stays hidden.
Panel panelOf(const QString &command)
{
    if (command == QLatin1String("import"))
        return Panel::ImportOverwrite;
    if (command == QLatin1String("export"))
        return Panel::ExportOverwrite;
    return Panel::Delete;
}

// The readings of the merged dictionary's rows, sorted.
QStringList mergedReadings(const QString &installRoot)
{
    QStringList readings;
    Database db;
    // The marker holds blanks and brackets, so it equals no reading these tests write, and a
    // comparison that fails on it prints the cause.
    if (!db.open(installRoot + QStringLiteral("data/data.ymr"), Database::OpenMode::ReadOnly))
        return {QStringLiteral("(no merged dictionary)")};
    // group_concat has no order here, hence the sort below. Over an empty table it gives NULL,
    // which becomes an empty string and, with the empty parts skipped, an empty list.
    const QString all = db.scalar(QStringLiteral("SELECT group_concat(jiamingB, ' ') FROM zhubiao")).toString();
    readings = all.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    readings.sort();
    return readings;
}

} // namespace

// The commands as a user meets them: the files before, the answers given in the dialog and
// on the panel, and what the folder, the boxes and the list show afterwards. Situations:
// "editor holds F" (the editor's in-use lock on F), "editor writes F" (an open write
// transaction on F, committed after the command), "removed F" (gone after it was selected),
// "starter fails", "then select N" (the selection moves before the panel is answered).
class ManagerCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The values of a row are streamed in the order of the columns added here, so a new column
    // needs a value at the same place in each row. Plain literals arrive as QString, while list
    // columns need a real QStringList, for which `none` is the empty one.
    void commands_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog"); // a path, "cancel", or empty when none is expected
        QTest::addColumn<QString>("answer"); // the panel's "yes" or "no"; empty: no panel shows
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("box");    // "ERROR!#n|words of its reason", or empty
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("started"); // the editor's one argument, or empty

        const QStringList none;
        QTest::newRow("import a new file")
            << QStringList{"out/n.yomira=N"} << "" << "" << "import" << "out/n.yomira" << ""
            << QStringList{"dict/n.yomira=N", "out/n.yomira=N"} << "" << QStringList{"n.yomira"} << "";
        // The mode is compared too: the expected line is "=B" without " ro", so the copy that
        // replaces a read-only file must be writable by its owner.
        QTest::newRow("import over a name there, yes: replaced")
            << QStringList{"dict/a.yomira=A ro", "out/a.yomira=B"} << "" << "" << "import" << "out/a.yomira" << "yes"
            << QStringList{"dict/a.yomira=B", "out/a.yomira=B"} << "" << QStringList{"a.yomira"} << "";
        // The content stays A but " ro" is gone from the expected line: the answer no does not
        // bring the read-only mode back.
        QTest::newRow("import over a name there, no: kept, made writable before the question")
            << QStringList{"dict/a.yomira=A ro", "out/a.yomira=B"} << "" << "" << "import" << "out/a.yomira" << "no"
            << QStringList{"dict/a.yomira=A", "out/a.yomira=B"} << "" << QStringList{"a.yomira"} << "";
        // The copy takes the spelling already in the dictionary folder: foo.yomira now holds B,
        // and no second file Foo.YOMIRA appears beside it.
        QTest::newRow("import: the name there in other letters is the one replaced")
            << QStringList{"dict/foo.yomira=A", "out/Foo.YOMIRA=B"} << "" << "" << "import" << "out/Foo.YOMIRA" << "yes"
            << QStringList{"dict/foo.yomira=B", "out/Foo.YOMIRA=B"} << "" << QStringList{"foo.yomira"} << "";
        // The expected line is plain "=F" because content() reads the rows and the owner's write
        // permission, not the seal. The same holds for the unsealed file and the one with a
        // trigger below.
        QTest::newRow("import another installation's dictionary")
            << QStringList{"out/f.yomira=F other-password"} << "" << "" << "import" << "out/f.yomira" << ""
            << QStringList{"out/f.yomira=F"} << "ERROR!#1|不属于本安装" << none << "";
        QTest::newRow("import an unsealed dictionary")
            << QStringList{"out/u.yomira=U unsealed"} << "" << "" << "import" << "out/u.yomira" << ""
            << QStringList{"out/u.yomira=U"} << "ERROR!#1|不属于本安装" << none << "";
        QTest::newRow("import a file that is no database")
            << QStringList{"out/t.yomira=text"} << "" << "" << "import" << "out/t.yomira" << ""
            << QStringList{"out/t.yomira=text"} << "ERROR!#1|不是词库文件" << none << "";
        QTest::newRow("import a dictionary carrying a trigger")
            << QStringList{"out/g.yomira=G triggers"} << "" << "" << "import" << "out/g.yomira" << ""
            << QStringList{"out/g.yomira=G"} << "ERROR!#1|不是词库文件，或者已经损坏" << none << "";
        // The empty answer is the point of this row: the name is already in the folder, yet the
        // overwrite panel must not show before the refusal.
        QTest::newRow("import a file of the dictionary folder itself: refused before the panel")
            << QStringList{"dict/a.yomira=A"} << "" << "" << "import" << "dict/a.yomira" << ""
            << QStringList{"dict/a.yomira=A"} << "ERROR!#1|不需要再导入" << QStringList{"a.yomira"} << "";
        QTest::newRow("import cancelled")
            << QStringList{"out/n.yomira=N"} << "" << "" << "import" << "cancel" << ""
            << QStringList{"out/n.yomira=N"} << "" << none << "";
        QTest::newRow("import a hidden file: like any other")
            << QStringList{"out/.n.yomira=N"} << "" << "" << "import" << "out/.n.yomira" << ""
            << QStringList{"dict/.n.yomira=N", "out/.n.yomira=N"} << "" << QStringList{".n.yomira"} << "";
        QTest::newRow("import over a hidden name there: asked")
            << QStringList{"dict/.n.yomira=A", "out/.n.yomira=B"} << "" << "" << "import" << "out/.n.yomira" << "no"
            << QStringList{"dict/.n.yomira=A", "out/.n.yomira=B"} << "" << QStringList{".n.yomira"} << "";
        // The file goes after the window has started and before the click, so the dialog hands
        // over a path that no longer exists.
        QTest::newRow("import a file removed after it was chosen")
            << QStringList{"out/n.yomira=N"} << "" << "removed out/n.yomira" << "import" << "out/n.yomira" << ""
            << none << "ERROR!#1|已经不在了" << none << "";
        // make() writes a proper dictionary whatever the name is, so the ending is the one thing
        // wrong with this file.
        QTest::newRow("import a name without .yomira")
            << QStringList{"out/n.dic=N"} << "" << "" << "import" << "out/n.dic" << ""
            << QStringList{"out/n.dic=N"} << "ERROR!#1|.yomira 结尾" << none << "";
        // The refusal comes after the question: the panel shows, is answered yes, and the box is
        // then #6, not the #1 of the imports refused before any panel. The file held by the lock
        // keeps its content A.
        QTest::newRow("import over a file the editor holds")
            << QStringList{"dict/a.yomira=A", "out/a.yomira=B"} << "" << "editor holds dict/a.yomira" << "import"
            << "out/a.yomira" << "yes" << QStringList{"dict/a.yomira=A", "out/a.yomira=B"}
            << "ERROR!#6|请先在编辑器中关闭它" << QStringList{"a.yomira"} << "";

        // An empty dialog column makes commands() check that no file dialog was asked for, and the
        // empty box column that nothing is reported either.
        QTest::newRow("export with nothing selected: no dialog")
            << QStringList{"dict/a.yomira=A"} << "" << "" << "export" << "" << ""
            << QStringList{"dict/a.yomira=A"} << "" << QStringList{"a.yomira"} << "";
        QTest::newRow("export to a new file")
            << QStringList{"dict/a.yomira=A"} << "a.yomira" << "" << "export" << "out/x.yomira" << ""
            << QStringList{"dict/a.yomira=A", "out/x.yomira=A"} << "" << QStringList{"a.yomira"} << "";
        QTest::newRow("export cancelled")
            << QStringList{"dict/a.yomira=A"} << "a.yomira" << "" << "export" << "cancel" << ""
            << QStringList{"dict/a.yomira=A"} << "" << QStringList{"a.yomira"} << "";
        // a.yomira is selected at the click and b.yomira when yes is pressed; x.yomira must end as
        // A, not B. It also loses its read-only mode, as the expected line has no " ro".
        QTest::newRow("export over a file, yes: the file selected when asked is copied")
            << QStringList{"dict/a.yomira=A", "dict/b.yomira=B", "out/x.yomira=X ro"} << "a.yomira"
            << "then select b.yomira" << "export" << "out/x.yomira" << "yes"
            << QStringList{"dict/a.yomira=A", "dict/b.yomira=B", "out/x.yomira=A"} << ""
            << QStringList{"a.yomira", "b.yomira"} << "";
        // Unlike the import answered no, the target keeps its " ro": asking must not change the
        // file.
        QTest::newRow("export over a file, no")
            << QStringList{"dict/a.yomira=A", "out/x.yomira=X ro"} << "a.yomira" << "" << "export" << "out/x.yomira"
            << "no" << QStringList{"dict/a.yomira=A", "out/x.yomira=X ro"} << "" << QStringList{"a.yomira"} << "";
        QTest::newRow("export over a hidden file: asked too")
            << QStringList{"dict/a.yomira=A", "out/.x.yomira=X"} << "a.yomira" << "" << "export" << "out/.x.yomira"
            << "no" << QStringList{"dict/a.yomira=A", "out/.x.yomira=X"} << "" << QStringList{"a.yomira"} << "";
        QTest::newRow("export onto itself: refused before the panel")
            << QStringList{"dict/a.yomira=A"} << "a.yomira" << "" << "export" << "dict/a.yomira" << ""
            << QStringList{"dict/a.yomira=A"} << "ERROR!#3|导出到它自己" << QStringList{"a.yomira"} << "";
        // The writer has inserted W but not committed when the copy is made, so the copy holds
        // just A0 and A1, which content() shortens to "A". The source is read after the commit;
        // its three rows no longer fit the two-row pattern and are spelled out as "A0 A1 W".
        QTest::newRow("export while the editor writes: the copy is whole")
            << QStringList{"dict/a.yomira=A"} << "a.yomira" << "editor writes dict/a.yomira" << "export"
            << "out/x.yomira" << "" << QStringList{"dict/a.yomira=A0 A1 W", "out/x.yomira=A"} << ""
            << QStringList{"a.yomira"} << "";
        QTest::newRow("export over a file the editor holds")
            << QStringList{"dict/a.yomira=A", "out/x.yomira=X"} << "a.yomira" << "editor holds out/x.yomira"
            << "export" << "out/x.yomira" << "yes" << QStringList{"dict/a.yomira=A", "out/x.yomira=X"}
            << "ERROR!#2|请先在编辑器中关闭它" << QStringList{"a.yomira"} << "";

        // The delete panel shows even without a selection; its yes then removes nothing and
        // reports nothing.
        QTest::newRow("delete with nothing selected")
            << QStringList{"dict/a.yomira=A"} << "" << "" << "delete" << "" << "yes"
            << QStringList{"dict/a.yomira=A"} << "" << QStringList{"a.yomira"} << "";
        QTest::newRow("delete a read-only file")
            << QStringList{"dict/a.yomira=A ro", "dict/b.yomira=B"} << "a.yomira" << "" << "delete" << "" << "yes"
            << QStringList{"dict/b.yomira=B"} << "" << QStringList{"b.yomira"} << "";
        QTest::newRow("delete a hidden file")
            << QStringList{"dict/.a.yomira=A"} << ".a.yomira" << "" << "delete" << "" << "yes"
            << none << "" << none << "";
        QTest::newRow("delete answered no")
            << QStringList{"dict/a.yomira=A"} << "a.yomira" << "" << "delete" << "" << "no"
            << QStringList{"dict/a.yomira=A"} << "" << QStringList{"a.yomira"} << "";
        // The file is gone from disk, but the expected list still names it: after this failed
        // delete the window keeps the entry.
        QTest::newRow("delete a file removed meanwhile")
            << QStringList{"dict/a.yomira=A"} << "a.yomira" << "removed dict/a.yomira" << "delete" << "" << "yes"
            << none << "ERROR!#4|已经不在了" << QStringList{"a.yomira"} << "";
        QTest::newRow("delete a file the editor holds")
            << QStringList{"dict/a.yomira=A"} << "a.yomira" << "editor holds dict/a.yomira" << "delete" << "" << "yes"
            << QStringList{"dict/a.yomira=A"} << "ERROR!#4|请先在编辑器中关闭它" << QStringList{"a.yomira"} << "";

        QTest::newRow("edit with nothing selected")
            << QStringList{"dict/a.yomira=A"} << "" << "" << "edit" << "" << ""
            << QStringList{"dict/a.yomira=A"} << "" << QStringList{"a.yomira"} << "";
        // The editor's argument is expected although the start fails, because the fake starter
        // records the attempt as well.
        QTest::newRow("edit without the editor installed")
            << QStringList{"dict/a.yomira=A"} << "a.yomira" << "starter fails" << "edit" << "" << ""
            << QStringList{"dict/a.yomira=A"} << "ERROR!#5|找不到词库编辑器" << QStringList{"a.yomira"}
            << "dict/a.yomira";
        // Blanks are allowed in this name because make() splits at blanks only after the "=". The
        // path must reach the starter as a single argument, neither split nor quoted.
        QTest::newRow("edit a name with blanks and quotes: one argument")
            << QStringList{"dict/my \"best\" words.yomira=Q"} << "my \"best\" words.yomira" << "" << "edit" << ""
            << "" << QStringList{"dict/my \"best\" words.yomira=Q"} << "" << QStringList{"my \"best\" words.yomira"}
            << "dict/my \"best\" words.yomira";
    }
    void commands()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, selected);
        QFETCH(QString, situation);
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QFETCH(QString, answer);
        QFETCH(QStringList, after);
        QFETCH(QString, box);
        QFETCH(QStringList, list);
        QFETCH(QString, started);

        // Declared first and so destroyed last: the temporary folder is removed after the window,
        // the lock and the database below have let go of their files.
        Installation installation;
        for (const QString &fileLine : before)
            QVERIFY2(installation.make(fileLine), qPrintable(fileLine));
        // Started after the files exist, since the selection below looks for its name in the list
        // the window has at that point.
        Harness manager(installation);
        if (!selected.isEmpty())
            QVERIFY(manager.select(selected));

        // The last word of the situation is the file, so a name with blanks cannot be used here.
        // For situations that name no file the path is meaningless and is not used.
        const QString subject = installation.path(situation.section(QLatin1Char(' '), -1));
        // Both live outside the conditions so that the lock or the transaction lasts through the
        // click and the panel's answer.
        DictionaryFileLock editorLock;
        Database editorWriting;
        if (situation.startsWith(QLatin1String("editor holds ")))
            QVERIFY(editorLock.lock(subject));
        if (situation.startsWith(QLatin1String("editor writes "))) {
            QVERIFY(editorWriting.open(subject));
            QVERIFY(editorWriting.beginTransaction());
            // The insert is what makes this a write in progress: the row is in the transaction,
            // but other connections do not see it until the commit below.
            QVERIFY(editorWriting.execute(QStringLiteral("INSERT INTO zhubiao (jiaming, jiamingB) VALUES ('W', 'W')")));
        }
        // Comes after the start and the selection, so the window still knows a name whose file has
        // gone.
        if (situation.startsWith(QLatin1String("removed ")))
            QVERIFY(QFile::remove(subject));
        if (situation == QLatin1String("starter fails"))
            manager.starter.succeeds = false;
        if (dialog == QLatin1String("cancel"))
            manager.dialogs.answer = std::nullopt;
        else if (!dialog.isEmpty())
            manager.dialogs.answer = installation.path(dialog);

        manager.click(buttonOf(command));
        // A cancelled dialog counts as asked too, so "cancel" expects one request, and an empty
        // column expects none.
        QCOMPARE(manager.dialogs.asked.size(), dialog.isEmpty() ? 0 : 1);
        const Panel panel = panelOf(command);
        QCOMPARE(manager.shown(panel), !answer.isEmpty());
        // The selection moves while the panel is open, between the question and its answer.
        if (situation.startsWith(QLatin1String("then select ")))
            QVERIFY(manager.select(situation.section(QLatin1Char(' '), -1)));
        if (!answer.isEmpty()) {
            manager.answer(panel, answer == QLatin1String("yes"));
            QVERIFY(!manager.shown(panel));
        }
        // The commit has to come before files() reads the folder, or the row W would be missing
        // from the source. In rows without a writer the database was never opened and is skipped.
        if (editorWriting.isOpen())
            QVERIFY(editorWriting.commit() && editorWriting.close());
        editorLock.release();

        after.sort();
        // Whole folders are compared, hidden entries included, so a temporary file left behind by
        // a command fails the row as an extra line. The rows list their files in any order, hence
        // the sort.
        QCOMPARE(installation.files(), after);
        if (box.isEmpty()) {
            // Comparing the texts rather than a count makes a failure print the box that was not
            // expected.
            QCOMPARE(manager.boxTexts(), QStringList());
        } else {
            QCOMPARE(manager.boxes.shown.size(), 1);
            const FakeMessageBoxes::Box &shown = manager.boxes.shown.first();
            // The old text on its own line, then one line that says why.
            const QStringList lines = shown.text.split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 2);
            // "ERROR!#6|words" is cut at the bar: the part before it must equal the first line,
            // the rest need only occur in the second.
            QCOMPARE(lines.first(), box.section(QLatin1Char('|'), 0, 0));
            QVERIFY2(lines.last().contains(box.section(QLatin1Char('|'), 1)), qPrintable(lines.last()));
            QCOMPARE(shown.title, manager.window().windowTitle());
            QCOMPARE(shown.icon, MessageBoxes::Icon::None);
            QCOMPARE(shown.buttons, MessageBoxes::Buttons::Ok);
        }
        // Not sorted first, so the order in which the window shows the names is checked as well.
        QCOMPARE(manager.window().names(), list);
        if (started.isEmpty()) {
            QCOMPARE(manager.starter.started, QStringList());
        } else {
            QCOMPARE(manager.starter.started, QStringList{QDir::cleanPath(installation.root() + "yomiraedit/yomiraedit")});
            // One inner list with one entry: the editor was started once, with the full path as
            // its sole argument.
            QCOMPARE(manager.starter.arguments, QList<QStringList>{{installation.path(started)}});
        }
    }

    // Checks that the merge accepts the folder as the commands leave it: an imported file adds its
    // rows to the merged dictionary, and a deleted one takes its rows out again.
    void mergeTakesWhatTheManagerLeft()
    {
        Installation installation;
        QVERIFY(installation.make(QStringLiteral("dict/a.yomira=A")));
        QVERIFY(installation.make(QStringLiteral("out/n.yomira=N")));
        const MergeFolders folders = MergeFolders::fromInstallRoot(installation.root());
        Harness manager(installation);

        // The dictionary folder has no n.yomira yet, so the import runs without a panel to answer.
        manager.dialogs.answer = installation.path(QStringLiteral("out/n.yomira"));
        manager.click(Button::Import);
        QCOMPARE(MergeUserDictionaries(folders, DictionaryFixture::password()).kind, MergeOutcome::Rebuilt);
        QCOMPARE(mergedReadings(installation.root()), (QStringList{"A0", "A1", "N0", "N1"}));

        QVERIFY(manager.select(QStringLiteral("a.yomira")));
        manager.click(Button::Delete);
        manager.answer(Panel::Delete, true);
        const MergeOutcome outcome = MergeUserDictionaries(folders, DictionaryFixture::password());
        // Rebuilt again, although no file was added or changed since the first merge: the missing
        // a.yomira alone must be noticed.
        QCOMPARE(outcome.kind, MergeOutcome::Rebuilt);
        // An empty leftOut shows that N0 and N1 below come from a merge that refused no file.
        QVERIFY(outcome.leftOut.isEmpty());
        QCOMPARE(mergedReadings(installation.root()), (QStringList{"N0", "N1"}));
        QCOMPARE(manager.boxTexts(), QStringList());
    }
};

YOMIRA_TEST(ManagerCommandsTest)
#include "tst_ManagerCommands.moc"
