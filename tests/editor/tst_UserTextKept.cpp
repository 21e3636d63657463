/*
 * Drives the editor through its commands on small temporary dictionaries and checks both sides of
 * each write: what the page, counter and error panel show, and what stored() reads back from the
 * file. Most tests open the three records of abc(), type into a field and then make the command
 * fail, by refusing writes, locking the file or removing a program file. Refusals are set after
 * the file is open and lifted before it is read back. The closing steps often repeat the command
 * to show that the editor still works and the typing was kept.
 */
#include "EditorFixture.h"
#include "HScroll.h"
#include "TestRegistry.h"

using namespace EditorFixture;

namespace {

// Leaving a record writes its page back first, so choosing this command is also how the tests
// save.
const QString Next = QStringLiteral("MENU:DICT:下一条");

// Readings and explanations differ in each record, so a text written into the wrong one shows in a
// comparison. The order matters too: after one Next the counter reads 2/3 and the page shows b.
QList<EntryRecord> abc()
{
    return {typed(QStringLiteral("a"), QStringLiteral("[1.1]甲")), typed(QStringLiteral("b"), QStringLiteral("[1.1]乙")),
            typed(QStringLiteral("c"), QStringLiteral("[1.1]丙"))};
}

} // namespace

// What the editor does where a plain reading of its commands would lose or misplace the
// user's text: a page is written only into the record it came from, a failed write is
// never silent, a panel's "是" acts only on what it asked about, and a file command leaves
// the document open before usable until the new one is open.
class UserTextKeptTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    // Types into record a, moves to b, whose page file is gone, then on to c. The first move has
    // to save the typing; the second must save nothing, because the page on show still belongs to
    // a while the counter already stands on b.
    void pageThatFailedToLoadIsWrittenNowhere()
    {
        // An installation of its own, because a program file is deleted from it and the other
        // tests share m_installation.
        Installation installation;
        QVERIFY(QFile::remove(installation.programFolder() + QStringLiteral("inputb.htm")));
        Harness editor(installation);
        QList<EntryRecord> records = abc();
        records[1].hanri = true; // shown on the page file that is missing
        const QString path = installation.dictionary(QStringLiteral("untied.YOMIRA"), records);
        QVERIFY(editor.open(path));
        editor.page.field(5) = QStringLiteral("[1.1]甲 typed");

        // Record a is written before b's page is loaded, which is why the error comes together
        // with the counter at 2/3 and with the typing stored in a.
        QVERIFY(editor.choose(Next));
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        QVERIFY(editor.errorReason().contains(QStringLiteral("inputb.htm")));
        QCOMPARE(editor.window.counterText(), QStringLiteral("2/3"));
        // The page still shows record a's text; typing into it and moving on writes nothing.
        QCOMPARE(editor.page.field(1), QStringLiteral("a"));
        // Written by the counter, this text would replace 乙 in b; written by the page on show, it
        // would replace "甲 typed" in a. The comparisons below rule out both.
        editor.page.field(5) = QStringLiteral("typed after the failure");
        QVERIFY(editor.choose(Next));
        const QList<EntryRecord> after = stored(path);
        QCOMPARE(after.at(0).jieshi, QStringLiteral("[1.1]甲 typed"));
        QCOMPARE(after.at(1).jieshi, QStringLiteral("[1.1]乙"));
        QCOMPARE(after.at(2).jieshi, QStringLiteral("[1.1]丙"));
        // Record c has hanri false and so does not need the deleted page file: loading works again
        // and the page matches its record.
        QCOMPARE(editor.page.field(1), QStringLiteral("c"));
    }

    // Every command that writes the page back first stops on the record when the write
    // fails: the typing stays, the error panel says why, nothing else happens.
    void failedWriteBackStopsTheCommand_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("next") << Next;
        QTest::newRow("previous") << "MENU:DICT:上一条";
        QTest::newRow("first") << "MENU:DICT:最前";
        QTest::newRow("last") << "MENU:DICT:最后";
        QTest::newRow("add") << "TOOLBAR:添加";
        QTest::newRow("close") << "MENU:FILE:关闭";
        QTest::newRow("open") << "MENU:FILE:打开";
        QTest::newRow("new") << "MENU:FILE:新建";
        QTest::newRow("save as") << "MENU:FILE:另存为";
        QTest::newRow("exit") << "MENU:FILE:退出";
        QTest::newRow("preview view") << "TOOLBAR:预览";
        QTest::newRow("search") << "MENU:DICT:搜索";
    }
    // Runs the command with unsaved typing in record 2 and writes refused, then compares what it
    // could have changed: the open document, counter, navigator, page, new file and stored
    // records.
    void failedWriteBackStopsTheCommand()
    {
        QFETCH(QString, key);
        Harness editor(m_installation);
        editor.window.show();
        const QString path = m_installation.dictionary(QStringLiteral("refusing.YOMIRA"), abc());
        QVERIFY(editor.open(path));
        QVERIFY(editor.choose(Next));
        editor.page.field(5) = QStringLiteral("typed");
        // Only record c holds this text, so a search that went ahead would leave record 2 and the
        // counter would no longer read 2/3.
        editor.page.fields.search() = QStringLiteral("丙"); // what the search would find
        const int forms = editor.page.forms;
        const QString other = m_installation.dictionary(QStringLiteral("other.YOMIRA"), abc());
        const QString fresh = m_installation.file(QStringLiteral("fresh.YOMIRA"));
        // The rows share m_installation, and the check below takes the absence of this file as
        // proof that nothing was created.
        QFile::remove(fresh);
        // Opening needs a file that exists; the commands that create one get a path where there is
        // none, so no overwrite question comes in between.
        editor.dialogs.answer = key.endsWith(QStringLiteral("打开")) ? other : fresh;

        // Comes after opening, since a file carrying the refusing triggers does not count as a
        // dictionary file.
        QVERIFY(refuseWrites(path));
        QVERIFY(editor.choose(key));
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        QVERIFY2(editor.errorReason().contains(QStringLiteral("没有写入")), qPrintable(editor.errorReason()));
        QVERIFY(editor.window.isVisible());
        QCOMPARE(editor.editor.context().docPath, path);
        QCOMPARE(editor.window.counterText(), QStringLiteral("2/3"));
        QCOMPARE(editor.window.navigator()->value(), 2);
        QCOMPARE(editor.page.forms, forms);
        QCOMPARE(editor.page.field(5), QStringLiteral("typed"));
        QVERIFY(!QFileInfo::exists(fresh));
        QVERIFY(!editor.window.isBusy());
        QVERIFY(allowWrites(path)); // (a file with triggers is no dictionary file to read back)
        QCOMPARE(stored(path).size(), 3);
        QCOMPARE(stored(path).at(1).jieshi, QStringLiteral("[1.1]乙"));

        // Once the file takes writes again, the same typing reaches its record.
        QVERIFY(editor.answer(EditorWindow::Panel::Error, 0));
        QVERIFY(editor.choose(Next));
        QCOMPARE(stored(path).at(1).jieshi, QStringLiteral("typed"));
    }

    // The first close cannot save, so the window stays and asks for a second one. That second
    // close goes through although writes are still refused: the typing is given up, the document
    // is closed and the file keeps 甲.
    void closingTwiceAfterARefusedWriteLeaves()
    {
        Harness editor(m_installation);
        editor.window.show();
        const QString path = m_installation.dictionary(QStringLiteral("leave.YOMIRA"), abc());
        QVERIFY(editor.open(path));
        editor.page.field(5) = QStringLiteral("typed");
        QVERIFY(refuseWrites(path));
        // This goes to the window directly and not through choose(), so settle() has to run before
        // the outcome is checked.
        editor.window.close();
        QVERIFY(editor.settle());
        QVERIFY(editor.window.isVisible());
        QVERIFY(editor.errorReason().contains(QStringLiteral("再关闭一次")));
        // Told, the user closes again.
        editor.window.close();
        QVERIFY(editor.settle());
        QVERIFY(!editor.window.isVisible());
        QVERIFY(!editor.editor.document());
        QVERIFY(allowWrites(path));
        QCOMPARE(stored(path).first().jieshi, QStringLiteral("[1.1]甲"));
    }

    void failedRecordChangesSayWhy_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("delete") << "MENU:DICT:删除";
        QTest::newRow("direction") << "MENU:DICT:汉日";
    }
    // These commands change the stored record itself and not just typed text. After the refusal
    // the page, both direction check marks and the stored hanri flag must still agree on the old
    // direction.
    void failedRecordChangesSayWhy()
    {
        QFETCH(QString, key);
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("unchanged.YOMIRA"), abc());
        QVERIFY(editor.open(path));
        QVERIFY(refuseWrites(path));
        QVERIFY(editor.choose(key));
        // Deleting asks first, and nothing is written until answer 0 confirms it.
        if (editor.shown(EditorWindow::Panel::Delete))
            QVERIFY(editor.answer(EditorWindow::Panel::Delete, 0));
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        QVERIFY(editor.errorReason().contains(QStringLiteral("没有改变")));
        QVERIFY(editor.showsJapanesePage());
        QVERIFY(editor.commands().isChecked(QStringLiteral("MENU:DICT:日汉")));
        QVERIFY(!editor.commands().isChecked(QStringLiteral("MENU:DICT:汉日")));
        QVERIFY(allowWrites(path));
        QCOMPARE(stored(path).size(), 3);
        QVERIFY(!stored(path).first().hanri);
    }

    // A write held up by another program's lock fails after the database's wait and says so.
    void writeBlockedByAnotherConnection()
    {
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("locked.YOMIRA"), abc());
        QVERIFY(editor.open(path));
        editor.page.field(5) = QStringLiteral("typed while locked");
        Database other;
        QVERIFY(other.open(path));
        // BEGIN IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would take no lock
        // before its first statement, and the editor's write would go through.
        QVERIFY(other.execute(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(editor.choose(Next));
        QVERIFY(editor.errorReason().contains(QStringLiteral("另一个程序")));
        QCOMPARE(editor.window.counterText(), QStringLiteral("1/3"));
        QVERIFY(other.execute(QStringLiteral("ROLLBACK")));
        // Nothing is typed again: the page kept its text through the failure, and this move writes
        // it.
        QVERIFY(editor.choose(Next));
        QCOMPARE(stored(path).first().jieshi, QStringLiteral("typed while locked"));
    }

    // Answers that arrive after the record or the document changed act on nothing.
    void lateAnswers_data()
    {
        QTest::addColumn<QString>("ask");
        QTest::addColumn<QString>("change");
        // Whether the late "是" is expected to take effect.
        QTest::addColumn<bool>("acts");
        QTest::newRow("delete, then next") << "delete" << "next" << false;
        QTest::newRow("save as, then next") << "save as" << "next" << false;
        QTest::newRow("save as, then close") << "save as" << "close" << false;
        // A new file does not depend on the record on show, so moving on leaves this question
        // valid, while the same move voids a delete or save-as question.
        QTest::newRow("new, then next") << "new" << "next" << true;
        QTest::newRow("delete, nothing between") << "delete" << "" << true;
    }
    void lateAnswers()
    {
        QFETCH(QString, ask);
        QFETCH(QString, change);
        QFETCH(bool, acts);
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("asked.YOMIRA"), abc());
        // The file exists, so both new and save as must ask before overwriting it. Its single
        // record x differs from what either would leave there.
        const QString target = m_installation.dictionary(QStringLiteral("target.YOMIRA"), {typed(QStringLiteral("x"))});
        QVERIFY(editor.open(path));
        editor.dialogs.answer = target;
        EditorWindow::Panel panel = EditorWindow::Panel::Overwrite;
        if (ask == QLatin1String("delete")) {
            QVERIFY(editor.choose(QStringLiteral("MENU:DICT:删除")));
            panel = EditorWindow::Panel::Delete;
        } else {
            QVERIFY(editor.choose(ask == QLatin1String("new") ? QStringLiteral("TOOLBAR:新建")
                                                              : QStringLiteral("MENU:FILE:另存为")));
        }
        QVERIFY(editor.shown(panel));

        // The change and the click on "是" arrive together; the change runs first.
        if (change == QLatin1String("next"))
            editor.commands().action(Next)->trigger();
        else if (change == QLatin1String("close"))
            editor.commands().action(QStringLiteral("MENU:FILE:关闭"))->trigger();
        QVERIFY(editor.answer(panel, 0));

        // Each command leaves its own trace: delete brings path from 3 records to 2, new gives the
        // target a first reading of 123, and save as brings the target from 1 record to 3.
        bool acted = false;
        if (ask == QLatin1String("delete"))
            acted = stored(path).size() == 2;
        else if (ask == QLatin1String("new"))
            acted = stored(target).first().jiaming == QLatin1String("123");
        else
            acted = stored(target).size() == 3;
        QCOMPARE(acted, acts);
        QVERIFY(!editor.shown(panel));
    }

    // Confirms overwriting the open file with a new one while the template is missing. The failure
    // has to come before the open file is replaced or given up, so its three records and the
    // position at 2/3 remain.
    void newOntoTheOpenFileWithoutTemplateKeepsTheFile()
    {
        // Separate from m_installation because data.yms is deleted below.
        Installation installation;
        Harness editor(installation);
        const QString path = installation.dictionary(QStringLiteral("kept.YOMIRA"), abc());
        QVERIFY(editor.open(path));
        QVERIFY(editor.choose(Next));
        QVERIFY(QFile::remove(installation.programFolder() + QStringLiteral("data.yms")));
        editor.dialogs.answer = path;
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:新建")));
        QVERIFY(editor.answer(EditorWindow::Panel::Overwrite, 0));

        QVERIFY(editor.errorReason().contains(QStringLiteral("data.yms")));
        QCOMPARE(stored(path).size(), 3);
        QCOMPARE(editor.editor.context().docPath, path);
        QCOMPARE(editor.window.counterText(), QStringLiteral("2/3"));
        QCOMPARE(editor.page.field(1), QStringLiteral("b"));
        // Moving on shows that the document is still open and usable, not merely left on display.
        QVERIFY(editor.choose(Next));
        QCOMPARE(editor.page.field(1), QStringLiteral("c"));
    }
};

YOMIRA_TEST(UserTextKeptTest)
#include "tst_UserTextKept.moc"
