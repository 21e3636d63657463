/*
 * Runs notebook export and import from start to end through the fixture: a test opens a notebook,
 * queues the file dialog's answer in dialogs.answers, sends the command, then compares the main
 * pane, the covered page, the stored keys or the files on disk. The answer has to be queued before
 * the command runs, because the dialog is asked in the middle of it. When the chosen target
 * already exists, the export stops at a question page, and the link taken from that page must be
 * run to finish it. Each test builds its own Notebook, so nothing carries over between tests.
 */
#include "NotebookFixture.h"
#include "fixtures/FullDiskVfs.h"
#include "notebook/NotebookRows.h"
#include "TestRegistry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

namespace {

// Compared with the whole main pane, so title, bar and text must match exactly. The wording covers
// cancelling as well as errors, yet a cancelled file dialog must not show it;
// cancelledDialogEndsTheCommandQuietly holds that rule.
const QString ExportFailed = QStringLiteral("<M>注意：|导出生词本任务已经被您取消，或者遇到了错误。</M>");
const QString ImportFailed = QStringLiteral("<M>注意：|导入生词本任务已经被您取消，或者遇到了错误。</M>");

// A file that cannot be opened gives an empty array, which no real digest equals, since SHA-256
// always yields 32 bytes.
QByteArray digestOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}


} // namespace

class NotebookTransferTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportToNewFile()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH", "b%|HR"}));
        n.showPage("<home/>");
        const QString target = n.dir.filePath("out.NWB");
        n.dialogs.answers.push_back(target);
        n.runOwn("DAOCHUSHENGCIBEN");
        QCOMPARE(n.dialogs.filters, QStringList({"*.NWB"}));
        // A successful export shows no message: the page stays as it was.
        QCOMPARE(n.panes.main, QString("<home/>"));
        QCOMPARE(NotebookFixture::keysOf(target), QStringList({"a%|RH", "b%|HR"}));
        // The notebook itself lies in the data folder, which QDir::Files leaves out, so the export
        // is the one file expected at this level.
        QCOMPARE(QDir(n.dir.path()).entryList(QDir::Files), QStringList({"out.NWB"})); // no temporary left
    }

    // What a killed export left beside the file under the copy's own name goes; other files
    // of similar names stay.
    void leftoversOfAKilledExportAreRemoved()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        n.showPage("<home/>");
        QDir(n.dir.path()).mkdir("out");
        // Near misses that must survive: another suffix, a tail of one character instead of six,
        // and a copy that belongs to a different target name.
        const QStringList kept{"out.NWB.backup", "out.NWB.yomira-copy-1", "other.NWB.yomira-copy-abc123"};
        // The copy's name is the target's name, the marker and six letters or digits. SQLite's
        // side files add -journal or -wal to that, and they have to go with the copy.
        const QStringList left{"out.NWB.yomira-copy-abc123", "out.NWB.yomira-copy-abc123-journal",
                               "out.NWB.yomira-copy-XyZ789-wal"};
        for (const QString &name : kept + left)
            QVERIFY(NotebookFixture::makeNotebookFile(n.dir.filePath("out/" + name), {}));
        n.dialogs.answers.push_back(n.dir.filePath("out/out.NWB"));
        n.runOwn("DAOCHUSHENGCIBEN");
        QCOMPARE(n.panes.main, QString("<home/>"));
        QStringList expected = kept + QStringList{"out.NWB"};
        // entryList returns its names sorted, so the expected names need sorting before the two
        // lists can be compared.
        expected.sort();
        QCOMPARE(QDir(n.dir.filePath("out")).entryList(QDir::Files), expected);
    }

    // A full disk says so, and leaves nothing behind.
    void anExportOntoAFullDiskSaysSo()
    {
        NotebookFixture::Notebook n;
        // The keys alone come to 4890 characters (10 of 23, 90 of 24 and 100 of 25), more than the
        // 4096 given to FullDiskVfs below, so the export cannot fit. arg() replaces only the %1;
        // the later percent sign is followed by a bar and stays.
        QStringList keys;
        for (int i = 0; i < 200; ++i)
            keys.append(QString("key%1 with some text%|RH").arg(i));
        QVERIFY(n.open(keys));
        n.showPage("<home/>");
        QDir(n.dir.path()).mkdir("full");
        n.dialogs.answers.push_back(n.dir.filePath("full/out.NWB"));
        {
            FullDiskVfs full(n.dir.filePath("full"), 4096);
            n.runOwn("DAOCHUSHENGCIBEN");
            // Proves that a write really was turned down, so the message compared below comes from
            // the full disk and not from some other failure.
            QVERIFY(full.refusals() > 0);
        }
        QCOMPARE(n.panes.main, "<M>注意：|" + NotebookTransfer::diskFullText() + "</M>");
        QCOMPARE(QDir(n.dir.filePath("full")).entryList(QDir::Files), QStringList());
    }

    // Overwriting takes two steps: the export command only asks, and the file changes when the
    // link on the question page is run. That link carries a token instead of the path, and the
    // token works for one run.
    void overwriteNeedsTheTokenOfTheConfirmation()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        n.showPage("<home/>");
        const QString target = n.dir.filePath("old.NWB");
        QVERIFY(NotebookFixture::makeNotebookFile(target, {"old%|RH"}));
        n.dialogs.answers.push_back(target);
        n.runOwn("DAOCHUSHENGCIBEN");
        QVERIFY2(n.panes.main.startsWith("<Q>问题|文件已经存在，是否覆盖？|"), qPrintable(n.panes.main));
        QVERIFY(!n.panes.main.contains(target)); // the path stays in the program
        const QString ok = n.linkOnPage("DAOCHUSHENGCIBEN-");
        // Asking alone must leave the old file as it was.
        QCOMPARE(NotebookFixture::keysOf(target), QStringList({"old%|RH"}));

        // A link naming a path, or a made-up token, writes nothing, even with the seal.
        for (const QString &forged : QStringList{"|DAOCHUSHENGCIBEN-" + target, "|DAOCHUSHENGCIBEN-0123",
                                                 LinkSeal::sealed("DAOCHUSHENGCIBEN-" + target),
                                                 LinkSeal::sealed("DAOCHUSHENGCIBEN-0123")}) {
            n.run(forged);
            // The two unsealed links come first: they take the question away and bring back the
            // home page without any message. The two sealed ones get as far as the command, which
            // answers with its failure text. None of the four uses up the real token, as the run
            // of ok below still succeeds.
            QCOMPARE(n.panes.main, LinkSeal::isSealed(forged) ? ExportFailed : QString("<home/>"));
            QCOMPARE(NotebookFixture::keysOf(target), QStringList({"old%|RH"}));
        }
        n.run(ok);
        QCOMPARE(n.panes.main, QString("<home/>"));
        QCOMPARE(NotebookFixture::keysOf(target), QStringList({"a%|RH"}));
        // The token was good once.
        QVERIFY(QFile::remove(target));
        // With the target removed, a second run that wrote anything would create the file again,
        // and the last check would see it.
        n.run(ok);
        QCOMPARE(n.panes.main, ExportFailed);
        QVERIFY(!QFile::exists(target));
    }

    // A token is void once another export command has run, even one whose dialog was cancelled.
    // Otherwise an old question could still overwrite a file after the user had moved on.
    void aNewExportVoidsAnOpenConfirmation()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        const QString target = n.dir.filePath("old.NWB");
        QVERIFY(NotebookFixture::makeNotebookFile(target, {"old%|RH"}));
        n.showPage("<home/>");
        n.dialogs.answers.push_back(target);
        n.runOwn("DAOCHUSHENGCIBEN");
        const QString ok = n.linkOnPage("DAOCHUSHENGCIBEN-");
        n.runOwn("DAOCHUSHENGCIBEN"); // cancelled this time: nothing to say
        QCOMPARE(n.panes.main, QString("<home/>"));
        n.run(ok);
        QCOMPARE(n.panes.main, ExportFailed);
        QCOMPARE(NotebookFixture::keysOf(target), QStringList({"old%|RH"}));
    }

    // Each row names the open notebook's own file. Comparing the text of the paths would miss the
    // link, so the rows demand that the files themselves are compared.
    void exportOntoTheNotebookItselfIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("same path") << "data/NEWWORD.MDB";
        QTest::newRow("another way to it") << "data/../data/./NEWWORD.MDB";
        QTest::newRow("a link to it") << "link.NWB";
    }
    void exportOntoTheNotebookItselfIsRefused()
    {
        QFETCH(QString, name);
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        QVERIFY(QFile::link(n.path(), n.dir.filePath("link.NWB")));
        // Taken while the notebook is open and before the command, so that any byte the refused
        // export wrote would show in the second digest.
        const QByteArray before = digestOf(n.path());
        n.dialogs.answers.push_back(n.dir.filePath(name));
        n.runOwn("DAOCHUSHENGCIBEN");
        QCOMPARE(n.panes.main, QString("<M>注意：|不能把生词本导出到它自己的文件上，请另选一个文件。</M>"));
        QCOMPARE(digestOf(n.path()), before);
        // Beyond equal bytes, the notebook must still open and hold its single entry.
        QVERIFY(n.reopen());
        QCOMPARE(n.rs.RecordCount(), 1);
    }

    void exportFailures_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::newRow("folder that does not exist") << std::optional<QString>("no/such/folder/x.NWB");
        // The folder exists, so this row passes through the overwrite question first and fails
        // only after the confirmation; the row above fails at once.
        QTest::newRow("a folder") << std::optional<QString>("data");
    }
    void exportFailures()
    {
        QFETCH(std::optional<QString>, answer);
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        n.showPage("<home/>");
        // The rows hold names relative to the temporary folder, whose path is known only once the
        // fixture exists.
        if (answer)
            answer = n.dir.filePath(*answer);
        n.dialogs.answers.push_back(answer);
        n.runOwn("DAOCHUSHENGCIBEN");
        if (n.panes.main.startsWith("<Q>")) // a folder exists: asked first
            n.run(n.linkOnPage("DAOCHUSHENGCIBEN-"));
        QCOMPARE(n.panes.main, ExportFailed);
        // The message lies over the home page and does not replace it, so the user can get back to
        // it.
        QCOMPARE(n.frame->coveredPage(), QString("<home/>"));
    }

    void cancelledDialogEndsTheCommandQuietly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("export") << "DAOCHUSHENGCIBEN";
        QTest::newRow("import") << "DAORUSHENGCIBEN";
    }
    void cancelledDialogEndsTheCommandQuietly()
    {
        QFETCH(QString, command);
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        n.showPage("<home/>");
        n.runOwn(command); // no answer: the dialog was cancelled
        QCOMPARE(n.panes.main, QString("<home/>"));
        // An empty covered page shows that no message was laid over the home page, not even one
        // that was taken away again.
        QCOMPARE(n.frame->coveredPage(), QString());
        QCOMPARE(n.storedKeys(), QStringList({"a%|RH"}));
    }

    // Import adds only what the notebook lacks. Of the six keys in the file, b is already stored
    // and is passed over without being counted, a and c are added, and three are malformed: one
    // has no percent sign, one is empty, and one has a bar before the percent sign.
    void importAddsTheMissingKeys()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"b%|RH"}));
        n.showPage("<home/>");
        n.run("|SHENGCIBEN");
        // Kept to work out the expected page later: the import has to extend the notebook page
        // that is already shown.
        const QString shown = n.panes.main;
        const QString file = n.dir.filePath("in.NWB");
        QVERIFY(NotebookFixture::makeNotebookFile(file, {"c%|HR", "b%|RH", "bad|RH", "", "a%|RH", "x|y%|RH"}));
        const QByteArray before = digestOf(file);
        n.dialogs.answers.push_back(file);
        n.runOwn("DAORUSHENGCIBEN");
        // Old entries keep their place and new ones follow in key order: the file has c before a,
        // but a is stored first.
        QCOMPARE(n.storedKeys(), QStringList({"b%|RH", "a%|RH", "c%|HR"}));
        QCOMPARE(n.panes.main, QString("<M>注意：|文件中有 3 个格式不正确的条目没有导入，其余条目已经导入。</M>"));
        QVERIFY(shown.endsWith("</list>"));
        // chopped(7) cuts off the seven characters of the closing list tag, so the new rows are
        // expected inside the list, with the tag put back after them.
        QCOMPARE(n.frame->coveredPage(), shown.chopped(7) + NotebookRows::row("a%|RH") + NotebookRows::row("c%|HR")
                                             + "</list>");
        // Step 1 is the home page and step 2 the notebook page. The history's copy must gain the
        // rows too, or going back would show the list as it was before the import.
        QCOMPARE(n.frame->historyPage(2), n.frame->coveredPage());
        QCOMPARE(digestOf(file), before); // read only
    }

    void importOfAWellFormedFileSaysNothing()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open());
        n.showPage("<home/>");
        const QString file = n.dir.filePath("in.NWB");
        QVERIFY(NotebookFixture::makeNotebookFile(file, {"a%|RH"}));
        n.dialogs.answers.push_back(file);
        n.runOwn("DAORUSHENGCIBEN");
        // This page has no closing list tag, so the new row is expected at its very end.
        QCOMPARE(n.panes.main, "<home/>" + NotebookRows::row("a%|RH"));
        QCOMPARE(n.storedKeys(), QStringList({"a%|RH"}));
    }

    // Content decides what is put on disk: empty means no file at all, "other" means a real
    // database with an unrelated table, and anything else is written as it stands.
    void importFailures_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("gone") << std::optional<QString>("gone.NWB") << QByteArray()
                              << QString("<M>错误|文件已不存在，请检查路径重试。</M>");
        QTest::newRow("not a database") << std::optional<QString>("text.NWB") << QByteArray("hello") << ImportFailed;
        QTest::newRow("database without the table") << std::optional<QString>("other.NWB") << QByteArray("other")
                                                    << ImportFailed;
    }
    void importFailures()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        n.showPage("<home/>");
        if (answer) {
            answer = n.dir.filePath(*answer);
            if (content == "other") {
                // db goes out of scope at the end of this block, before the import opens the same
                // file.
                Database db;
                QVERIFY(db.open(*answer, Database::OpenMode::Create));
                QVERIFY(db.execute("CREATE TABLE t (x TEXT)"));
            } else if (!content.isEmpty()) {
                n.writeFile(QFileInfo(*answer).fileName(), content);
            }
        }
        n.dialogs.answers.push_back(answer);
        n.runOwn("DAORUSHENGCIBEN");
        QCOMPARE(n.panes.main, message);
        // Whatever the reason for the failure, the entries already in the notebook stay.
        QCOMPARE(n.storedKeys(), QStringList({"a%|RH"}));
    }

    void aFailureInsideEndsInTheCommandsMessage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("export") << "DAOCHUSHENGCIBEN" << ExportFailed;
        QTest::newRow("import") << "DAORUSHENGCIBEN" << ImportFailed;
    }
    void aFailureInsideEndsInTheCommandsMessage()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        n.showPage("<home/>");
        // Set beforehand, so that finding it cleared afterwards proves the failing command hides
        // the progress display on its way out.
        n.panes.progressVisible = true;
        n.dialogs.failing = true;
        n.runOwn(command);
        QCOMPARE(n.panes.main, message);
        QVERIFY(!n.panes.progressVisible);
        QCOMPARE(n.frame->coveredPage(), QString("<home/>"));
    }

    // A deleted entry comes back from the exported file. The key b is still stored and is not
    // doubled, while a returns behind it.
    void exportThenImportBack()
    {
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH", "b%|RH"}));
        const QString file = n.dir.filePath("round.NWB");
        n.dialogs.answers.push_back(file);
        n.runOwn("DAOCHUSHENGCIBEN");
        n.run("|SHENGCIBEN");
        n.runOwn("SHANCHUSHENGCIBENB-a%|RH");
        n.dialogs.answers.push_back(file);
        n.runOwn("DAORUSHENGCIBEN");
        QCOMPARE(n.storedKeys(), QStringList({"b%|RH", "a%|RH"}));
        n.run("|SHENGCIBEN");
        // The page lists a before b although b is stored first, so the display order does not
        // follow the storage order.
        QVERIFY(n.panes.main.indexOf("RIHAN-a%") < n.panes.main.indexOf("RIHAN-b%"));
    }
};

YOMIRA_TEST(NotebookTransferTest)
#include "tst_NotebookTransfer.moc"
