/*
 * Drives the editor's file commands from a menu, toolbar or command line choice to the rows read
 * back from disk. A test slot makes its own Harness, prepares the answer the file dialog will
 * give, chooses the command, then checks the window, the page and the stored records. The answer
 * has to be set before the command is chosen, because the command uses it while it runs. Edits are
 * typed into the page and left unsaved, so that finding them in the stored records shows the
 * command wrote the page first. Most slots share one Installation and therefore use file names of
 * their own.
 */
#include "EditorFixture.h"
#include "FifoWatch.h"
#include "HScroll.h"
#include "TestRegistry.h"

#include <QScopeGuard>
#include <sys/stat.h>

using namespace EditorFixture;

namespace {

// Tells whether a path still leads to the same file on disk: a file put in place of another while
// the old one exists has a different inode, even with equal content. stat follows symbolic links,
// and a path that cannot be examined gives 0.
ino_t inode(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// New, Open, Save As, opening the file named on the command line, Close and closing the
// window; the overwrite panel; files that do not open.
class FileCommandsTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    void newFileHoldsTheSeedRecord()
    {
        Harness editor(m_installation);
        const QString old = twoRecordDictionary(m_installation, QStringLiteral("before-new.YOMIRA"));
        QVERIFY(editor.open(old));
        // Page fields go by number, and the stored records show which member each one fills: 1 is
        // jiaming, 2 yindiao, 4 cixing, 6 liju, 7 lijujieshi, 8 fenlei and 9 ziliao. This edit is
        // left unsaved on purpose; the New command below has to write it to the old document.
        editor.page.field(4) = QStringLiteral("[1]名词");
        // A name typed without an extension is used as it is.
        const QString path = m_installation.file(QStringLiteral("新词库"));
        editor.dialogs.answer = path;
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:新建")));

        QCOMPARE(editor.dialogs.asked.last(), QStringLiteral("save *.YOMIRA"));
        QCOMPARE(stored(old).first().cixing, QStringLiteral("[1]名词")); // written before the change
        QCOMPARE(editor.editor.context().docPath, path);
        QCOMPARE(editor.window.statusPath(), path);
        QCOMPARE(editor.window.counterText(), QStringLiteral("1/1"));
        QCOMPARE(editor.page.field(1), QStringLiteral("123"));
        // With a single record there is nowhere to move to, so the navigator is disabled, as in
        // the rows of opening_data with fewer than two records.
        QVERIFY(!editor.window.navigator()->isEnabled());
        QVERIFY(!editor.shown(EditorWindow::Panel::Start));
        QVERIFY(!editor.window.isBusy());
        QCOMPARE(stored(path).size(), 1);
    }

    void overwritePanel_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("yes");
        // The ending of the command text matters: the test tells New from Save As by whether it
        // ends in 新建, for the menu and the toolbar alike.
        QTest::newRow("new, yes") << "MENU:FILE:新建" << true;
        QTest::newRow("new, no") << "TOOLBAR:新建" << false;
        QTest::newRow("save as, yes") << "MENU:FILE:另存为" << true;
        QTest::newRow("save as, no") << "MENU:FILE:另存为" << false;
    }
    // Runs New or Save As onto a file that already exists. Until the panel is answered, both the
    // target's bytes and the open document must stay as they were; No keeps it that way, and Yes
    // makes the target the open document.
    void overwritePanel()
    {
        QFETCH(QString, command);
        QFETCH(bool, yes);
        Harness editor(m_installation);
        const QString source = twoRecordDictionary(m_installation, QStringLiteral("source.YOMIRA"));
        QVERIFY(editor.open(source));
        // Moving to the second record first makes the later position check meaningful: a Save As
        // that reopened the copy at its start would show 1/2 instead of 2/2.
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        const QString target = m_installation.dictionary(QStringLiteral("existing.YOMIRA"), {typed(QStringLiteral("x"))});
        const QByteArray before = DictionaryFixture::fileHash(target);

        editor.dialogs.answer = target;
        QVERIFY(editor.choose(command));
        QVERIFY(editor.shown(EditorWindow::Panel::Overwrite));
        QCOMPARE(DictionaryFixture::fileHash(target), before); // nothing until answered
        QCOMPARE(editor.editor.context().docPath, source);

        // Answers are given by button index, 0 for Yes and 1 for No.
        QVERIFY(editor.answer(EditorWindow::Panel::Overwrite, yes ? 0 : 1));
        QVERIFY(!editor.shown(EditorWindow::Panel::Overwrite));
        if (!yes) {
            QCOMPARE(DictionaryFixture::fileHash(target), before);
            QCOMPARE(editor.editor.context().docPath, source);
            return;
        }
        QCOMPARE(editor.editor.context().docPath, target);
        if (command.endsWith(QStringLiteral("新建"))) {
            QCOMPARE(stored(target).size(), 1);
            QCOMPARE(stored(target).first().jiaming, QStringLiteral("123"));
        } else {
            // The target held the single record x, so two stored records show that the source
            // replaced its content and was not added to it.
            QCOMPARE(stored(target).size(), 2);
            QCOMPARE(editor.window.counterText(), QStringLiteral("2/2")); // the same record
            QCOMPARE(editor.page.field(1), QStringLiteral("c"));
        }
    }

    void saveAsShowsTheSameRecordInTheSortedCopy()
    {
        Harness editor(m_installation);
        const QString source = twoRecordDictionary(m_installation, QStringLiteral("unsorted.YOMIRA"));
        QVERIFY(editor.open(source));
        // Added records come last until the file is opened again.
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:添加")));
        // The new name is still only on the page when Save As is chosen. It has to be written
        // before the copy is made, or the copy would hold the added record without its name.
        editor.page.field(1) = QStringLiteral("a");
        QCOMPARE(editor.window.counterText(), QStringLiteral("3/3"));

        const QString copy = m_installation.file(QStringLiteral("sorted.YOMIRA"));
        editor.dialogs.answer = copy;
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:另存为")));
        QCOMPARE(editor.editor.context().docPath, copy);
        QCOMPARE(editor.window.statusPath(), copy);
        // The copy is opened afresh and so sorted: record a moves from 3/3 to 1/3. The editor has
        // to find the record again in the new order, since keeping the old position would show
        // another one.
        QCOMPARE(editor.window.counterText(), QStringLiteral("1/3"));
        QCOMPARE(editor.page.field(1), QStringLiteral("a"));

        // Later edits go to the copy; the source stays as the copy left it.
        const QByteArray sourceHash = DictionaryFixture::fileHash(source);
        // The source's hash is taken after Save As and not before, because writing the pending
        // edit changed the source too.
        editor.page.field(9) = QStringLiteral("only in the copy");
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        QCOMPARE(DictionaryFixture::fileHash(source), sourceHash);
        // The record is shown first but comes last here: stored() gives the records in the order
        // they were added, not in the sorted order of the window.
        QCOMPARE(stored(copy).last().ziliao, QStringLiteral("only in the copy"));
    }

    // Saving onto the open document must be recognised by the file itself and not by its name, so
    // the path and a symbolic link to it are both tried. No overwrite question appears, since
    // there is nothing to replace, but the pending edit is still written.
    void saveAsOntoTheOpenFileCopiesNothing()
    {
        Harness editor(m_installation);
        const QString path = twoRecordDictionary(m_installation, QStringLiteral("itself.YOMIRA"));
        QVERIFY(editor.open(path));
        const ino_t before = inode(path);
        editor.page.field(9) = QStringLiteral("written");
        // Reached by another name, through a link.
        const QString link = m_installation.file(QStringLiteral("link.YOMIRA"));
        QVERIFY(QFile::link(path, link));
        for (const QString &name : {path, link}) {
            editor.dialogs.answer = name;
            QVERIFY(editor.choose(QStringLiteral("MENU:FILE:另存为")));
            QVERIFY(!editor.shown(EditorWindow::Panel::Overwrite));
            QVERIFY(!editor.shown(EditorWindow::Panel::Error));
        }
        // An unchanged inode shows that the file was not swapped for a copy of itself, which equal
        // content alone would not reveal.
        QCOMPARE(inode(path), before);
        // The last answer was the link, yet the document keeps the path it was opened by.
        QCOMPARE(editor.editor.context().docPath, path);
        QCOMPARE(stored(path).first().ziliao, QStringLiteral("written"));
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        QCOMPARE(editor.window.counterText(), QStringLiteral("2/2"));
    }

    // Unlike Save As, New onto the open document does mean to replace it, so the overwrite panel
    // is asked. The editor's own hold on the file must not make the command fail, and the two old
    // records give way to the one seed record.
    void newOntoTheOpenFileReplacesIt()
    {
        Harness editor(m_installation);
        const QString path = twoRecordDictionary(m_installation, QStringLiteral("renew.YOMIRA"));
        QVERIFY(editor.open(path));
        editor.dialogs.answer = path;
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:新建")));
        QVERIFY(editor.answer(EditorWindow::Panel::Overwrite, 0));
        QVERIFY(!editor.shown(EditorWindow::Panel::Error));
        QCOMPARE(editor.editor.context().docPath, path);
        QCOMPARE(stored(path).size(), 1);
        QCOMPARE(editor.page.field(1), QStringLiteral("123"));
    }

    void opening_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("navigator");
        QTest::newRow("no record") << 0 << false;
        QTest::newRow("one record") << 1 << false;
        QTest::newRow("two records") << 2 << true;
    }
    void opening()
    {
        QFETCH(int, records);
        QFETCH(bool, navigator);
        Harness editor(m_installation);
        QList<EntryRecord> entries;
        for (int i = 0; i < records; ++i)
            entries << typed(QString::number(i));
        const QString path = m_installation.dictionary(QStringLiteral("open%1.YOMIRA").arg(records), entries);
        QVERIFY(editor.open(path));
        QCOMPARE(editor.dialogs.asked, QStringList{"open *.YOMIRA"});
        // The lower bound of 1 covers the file without records: 0 gives 1/1, the same as one
        // record, while 2 gives 1/2.
        QCOMPARE(editor.window.counterText(), QStringLiteral("1/%1").arg(std::max(records, 1)));
        QCOMPARE(editor.window.navigator()->isEnabled(), navigator);
        QVERIFY(editor.showsJapanesePage());
        QCOMPARE(stored(path).size(), std::max(records, 1)); // an empty file gets one empty record
    }

    void openCancelledStillWritesThePage()
    {
        Harness editor(m_installation);
        const QString path = twoRecordDictionary(m_installation, QStringLiteral("cancel.YOMIRA"));
        QVERIFY(editor.open(path));
        editor.page.field(8) = QStringLiteral("日常");
        // An empty answer stands for a cancelled dialog. The page is written all the same, so the
        // write cannot depend on a file being picked.
        editor.dialogs.answer.reset();
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:打开")));
        QCOMPARE(stored(path).first().fenlei, QStringLiteral("日常"));
        QCOMPARE(editor.editor.context().docPath, path);
        // A name that is no file does nothing either.
        editor.dialogs.answer = m_installation.file(QStringLiteral("none.YOMIRA"));
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:打开")));
        QVERIFY(!editor.shown(EditorWindow::Panel::Error));
        QCOMPARE(editor.editor.context().docPath, path);
    }

    // A missing file named at start is passed over without an error panel, and the editor stays
    // without a document. settle() comes before the checks in both halves, so that the opening has
    // run its course when they are made.
    void commandLine()
    {
        Harness editor(m_installation);
        editor.editor.openCommandLine(m_installation.file(QStringLiteral("missing.YOMIRA")));
        QVERIFY(editor.settle());
        QVERIFY(!editor.editor.document());
        QVERIFY(!editor.shown(EditorWindow::Panel::Error));

        const QString path = twoRecordDictionary(m_installation, QStringLiteral("named on the command line.YOMIRA"));
        editor.editor.openCommandLine(path);
        QVERIFY(editor.settle());
        QVERIFY(editor.editor.document());
        QCOMPARE(editor.window.statusPath(), path);
        // No document was open before, so the page must not be read: its fields belong to no
        // record yet.
        QCOMPARE(editor.page.fetches, 0); // nothing to write back
    }

    // Every kind of file that does not open: the error panel says why, and the document
    // open before stays open and usable.
    void filesThatDoNotOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a database") << "text" << "不是词库文件";
        QTest::newRow("no dictionary table") << "DROP TABLE zhubiao" << "不是词库文件";
        // Not said to be no dictionary file alone: the user may have made it in this editor.
        QTest::newRow("damaged") << "damage" << "已经损坏";
        QTest::newRow("another installation's") << "reseal" << "另一个安装";
        QTest::newRow("read-only") << "read-only" << "不允许写入";
        // Never waited on, and named as what it is.
        QTest::newRow("a FIFO at its journal") << "fifo journal" << "bad.YOMIRA-journal 不是普通文件";
        QTest::newRow("a folder at its name") << "folder" << "bad.YOMIRA 不是普通文件";
    }
    // Each row spoils bad.YOMIRA in one way and tries to open it while usable.YOMIRA is open with
    // an unsaved edit. The edit must reach usable.YOMIRA, the error must name the right cause, and
    // the old document must stay in place and still move between records.
    void filesThatDoNotOpen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Harness editor(m_installation);
        const QString usable = twoRecordDictionary(m_installation, QStringLiteral("usable.YOMIRA"));
        QVERIFY(editor.open(usable));
        editor.page.field(6) = QStringLiteral("still here");

        const QString bad = twoRecordDictionary(m_installation, QStringLiteral("bad.YOMIRA"));
        // The installation serves every row: what a row put in place of a file goes with it.
        const auto putBack = qScopeGuard([&bad] {
            QFile::remove(bad + QStringLiteral("-journal"));
            // rmdir removes only an empty folder, so in the rows where bad is an ordinary file
            // this does nothing.
            QDir().rmdir(bad);
        });
        if (kind == QLatin1String("text")) {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("jiaming\thanzi\n");
        } else if (kind == QLatin1String("damage")) {
            // Every page after the first (the schema's) overwritten.
            QFile file(bad);
            // ReadWrite without Truncate keeps the first 4096 bytes, so the file still starts as
            // an SQLite database and is reported as damaged, not as foreign. The size check makes
            // sure there is something to overwrite: of 12288 bytes, the last 8192 become 0xff and
            // the length stays the same.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.size() > 4096 && file.seek(4096));
            file.write(QByteArray(file.size() - 4096, '\xff'));
        } else if (kind == QLatin1String("reseal")) {
            Database db;
            QVERIFY(db.open(bad));
            QVERIFY(PasswordSeal::write(db, QStringLiteral("another installation")));
        } else if (kind == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(bad, QFile::ReadOwner | QFile::ReadGroup));
        } else if (kind == QLatin1String("fifo journal")) {
            // Opening a FIFO for reading normally blocks until a writer appears, so an editor that
            // opened the journal without looking at its type could hang here.
            QVERIFY(FifoWatch::putFifoAt(bad + QStringLiteral("-journal")));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QFile::remove(bad) && QDir().mkdir(bad));
        } else {
            // Any kind not named above is run as an SQL statement on the file, as with DROP TABLE
            // zhubiao. A new row with a special kind therefore needs its own branch before this
            // one.
            QVERIFY(DictionaryFixture::alter(bad, kind));
        }
        // The watch is set up before the open, for it has to be there while the open runs, and is
        // finished before it is asked for its result.
        FifoWatch watch(bad + QStringLiteral("-journal"));
        QVERIFY(editor.open(bad));
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the open waited on the FIFO");
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        QVERIFY2(editor.errorReason().contains(reason), qPrintable(editor.errorReason()));
        QVERIFY(!editor.window.isBusy());
        QCOMPARE(editor.editor.context().docPath, usable);
        QCOMPARE(editor.window.statusPath(), usable);
        QCOMPARE(stored(usable).first().liju, QStringLiteral("still here")); // written before trying
        QVERIFY(editor.answer(EditorWindow::Panel::Error, 0));
        QVERIFY(!editor.shown(EditorWindow::Panel::Error));
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        QCOMPARE(editor.page.field(1), QStringLiteral("c"));
    }

    void newWithoutTheTemplate()
    {
        // This test removes data.yms from the program folder, so it uses an Installation of its
        // own; doing so in the shared one would break New for the other slots.
        Installation installation;
        QVERIFY(QFile::remove(installation.programFolder() + QStringLiteral("data.yms")));
        Harness editor(installation);
        editor.dialogs.answer = installation.file(QStringLiteral("new.YOMIRA"));
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:新建")));
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        QVERIFY(editor.errorReason().contains(QStringLiteral("data.yms")));
        QVERIFY(!editor.editor.document());
        QVERIFY(editor.shown(EditorWindow::Panel::Start));
    }

    void closing()
    {
        Harness editor(m_installation);
        const QString path = twoRecordDictionary(m_installation, QStringLiteral("close.YOMIRA"));
        QVERIFY(editor.open(path));
        editor.page.field(2) = QStringLiteral("1");
        // The search text belongs to no record, so closing the document must leave it alone while
        // the status path is emptied.
        editor.page.fields.search() = QStringLiteral("kept");
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:关闭")));
        QCOMPARE(stored(path).first().yindiao, QStringLiteral("1"));
        QVERIFY(!editor.editor.document());
        QVERIFY(editor.shown(EditorWindow::Panel::Start));
        QCOMPARE(editor.window.statusPath(), QString());
        QCOMPARE(editor.page.fields.search(), QStringLiteral("kept"));
        // The file is free again.
        QCOMPARE(DictionaryFileLock::probe(path), DictionaryFileLock::Usage::Free);
    }

    void closingTheWindowWritesThePageFirst()
    {
        Harness editor(m_installation);
        const QString path = twoRecordDictionary(m_installation, QStringLiteral("exit.YOMIRA"));
        QVERIFY(editor.open(path));
        // Seeing the file in use here gives the last check its worth: Free at the end then means
        // the lock was released, not that it was never taken.
        QCOMPARE(DictionaryFileLock::probe(path), DictionaryFileLock::Usage::InUse);
        // The window has to be shown first, or the check that it is no longer visible would pass
        // without the command doing anything.
        editor.window.show();
        editor.page.field(7) = QStringLiteral("on the way out");
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:退出")));
        QVERIFY(!editor.window.isVisible());
        QCOMPARE(stored(path).first().lijujieshi, QStringLiteral("on the way out"));
        QVERIFY(!editor.editor.document());
        QCOMPARE(DictionaryFileLock::probe(path), DictionaryFileLock::Usage::Free);
    }
};

YOMIRA_TEST(FileCommandsTest)
#include "tst_FileCommands.moc"
