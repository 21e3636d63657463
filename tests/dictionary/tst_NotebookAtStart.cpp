#include "Database.h"
#include "DictionaryProgram.h"
#include "FakeSpeech.h"
#include "FifoWatch.h"
#include "MainWindow.h"
#include "ShippedInstallation.h"
#include "SpoiledFile.h"
#include "TestRegistry.h"
#include "pages/PageFrame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

// The notebook NEWWORD.MDB as the dictionary program finds it at start-up.
class NotebookAtStartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Another program (the drill in the middle of a write) holds the notebook longer than the
    // lock wait: the program starts all the same and says the notebook is in use, not that the
    // dictionary cannot be opened; the notebook opens when it is next used and free.
    void busyNotebookDoesNotStopTheStart()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        Database other;
        QVERIFY(other.open(root.filePath("data/NEWWORD.MDB")) && other.execute("BEGIN EXCLUSIVE"));

        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY2(program.start(), qPrintable(program.error()));
        MainWindow *window = program.window();
        QVERIFY2(window->mainBody().contains("生词本正被另一个程序使用"), qPrintable(window->mainBody()));
        QVERIFY(!window->mainBody().contains("词典数据库"));
        QVERIFY(program.databases().dictRs().RecordCount() > 0);

        // Still held: the notebook says so again.
        QString notebookPage = "|SHENGCIBEN";
        program.RunLinkCommand(notebookPage);
        QTRY_VERIFY_WITH_TIMEOUT(window->mainBody().contains("生词本无法打开：生词本正被另一个程序使用。"), 60000);

        // Free again: the notebook opens and shows.
        QVERIFY(other.execute("ROLLBACK"));
        notebookPage = "|SHENGCIBEN";
        program.RunLinkCommand(notebookPage);
        QTRY_COMPARE_WITH_TIMEOUT(program.frame()->pageKind(), int(PageFrame::PageKindNotebook), 60000);
        QVERIFY(program.databases().notebook().isOpen());
    }

    // A notebook that is missing or no notebook at all ends the start, saying so in Chinese;
    // a FIFO under its name or its journal's is not waited on.
    void unusableNotebookEndsTheStartWithWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << "missing" << "找不到生词本 NEWWORD.MDB。";
        QTest::newRow("random bytes") << "random" << "无法打开生词本 NEWWORD.MDB：生词本文件已经损坏。";
        QTest::newRow("FIFO") << "FIFO" << "无法打开生词本 NEWWORD.MDB：NEWWORD.MDB 不是普通文件。";
        QTest::newRow("folder") << "folder" << "无法打开生词本 NEWWORD.MDB：NEWWORD.MDB 不是普通文件。";
        QTest::newRow("FIFO at the journal")
            << "FIFO at the journal" << "无法打开生词本 NEWWORD.MDB：NEWWORD.MDB-journal 不是普通文件。";
    }
    void unusableNotebookEndsTheStartWithWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, error);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        const QString notebook = root.filePath("data/NEWWORD.MDB");
        const QString fifo = fault == "FIFO at the journal" ? notebook + "-journal" : notebook;
        if (fault == "missing")
            QVERIFY(QFile::remove(notebook));
        else if (fault == "random")
            QVERIFY(SpoiledFile::randomBytes(notebook));
        else if (fault == "folder")
            QVERIFY(QFile::remove(notebook) && QDir().mkdir(notebook));
        else
            QVERIFY(FifoWatch::putFifoAt(fifo));

        FifoWatch watch(fifo);
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        const bool started = program.start();
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the start waited on the FIFO");
        QVERIFY(!started);
        QCOMPARE(program.error(), error);
    }

    // Another program lets the notebook go while the program waits for it at the start: the
    // window's thread handles its events meanwhile (the let-go is one), so the notebook opens
    // and nothing says it is in use.
    void aNotebookLetGoDuringTheWaitOpens()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        Database other;
        QVERIFY(other.open(root.filePath("data/NEWWORD.MDB")) && other.execute("BEGIN EXCLUSIVE"));
        // Well within the lock wait, counted from before the start reaches the notebook.
        QTimer::singleShot(2000, this, [&other] { other.execute("ROLLBACK"); });

        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY2(program.start(), qPrintable(program.error()));
        QVERIFY(program.databases().notebook().isOpen());
        QVERIFY(!program.databases().notebookInUse());
        QVERIFY(!program.window()->mainBody().contains("生词本正被另一个程序使用"));
    }
};

YOMIRA_TEST(NotebookAtStartTest)
#include "tst_NotebookAtStart.moc"
