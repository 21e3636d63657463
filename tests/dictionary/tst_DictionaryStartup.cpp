#include "DictionaryProgram.h"
#include "FakeSpeech.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "PaneWaits.h"
#include "pages/PageFrame.h"
#include "TestRegistry.h"
#include "DictionaryFixture.h"
#include "notebook/Notebook.h"
#include "pages/LinkDispatcher.h"
#include "pages/LinkSeal.h"

#include "FifoWatch.h"
#include "ShippedInstallation.h"
#include "SpoiledFile.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

void replaceInFile(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    bytes.replace(from, to);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A user dictionary file of this installation holding one entry (fields as typed).
bool addDictionaryFile(const QString &root, const QString &name, const QString &reading,
                       const QString &written, const QString &jieshi)
{
    EntryRecord typed;
    typed.jiaming = reading;
    typed.hanzi = written;
    typed.jieshi = jieshi;
    return DictionaryFixture::makeDictionary(root + "/Shelvar/dict/" + name,
                                             {DictionaryAppender::storedFromTyped(typed)});
}

// The target of the first link of `html` whose command begins with `command`, as a click
// hands it over (character references decoded).
QString linkTo(const QString &html, const QString &command)
{
    static const QRegularExpression href("href=\"([^\"]*)\"");
    for (auto it = href.globalMatch(html); it.hasNext();) {
        QString target = it.next().captured(1);
        target.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        if (LinkDispatcher::LinkCommand(target).startsWith(command))
            return target;
    }
    return QString();
}

} // namespace

// The start-up of the dictionary program over a real installation folder, with the real
// panes and a fake speech engine.
class DictionaryStartupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartMergesAndShowsTheHomePage()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        program.settings().setValue("START", "");

        QVERIFY2(program.start(), qPrintable(program.error()));
        // The starter dictionary was merged: the shipped signature file holds only "[END]".
        QCOMPARE(program.lastMergePicture(), QString("426.sys"));
        QVERIFY(program.databases().dictRs().RecordCount() >= 200);
        QVERIFY(program.databases().notebook().isOpen());
        QCOMPARE(program.settings().value("START"), QString("0002"));

        QVERIFY(program.panesReady());
        QCOMPARE(program.frame()->headerStatus(), QString("就绪"));
        QCOMPARE(program.frame()->historyPos(), 1);
        QCOMPARE(program.frame()->pageKind(), int(PageFrame::PageKindList));
        MainWindow *window = program.window();
        QVERIFY(window->mainBody().contains("欢迎使用"));
        QVERIFY(window->indexBody().contains("总索引"));
        QVERIFY(window->framePane()->bodyHtml().contains("就绪"));
        QVERIFY(program.listTemplate().contains("[@L]"));
        QVERIFY(program.entryTemplate().contains("[@TXT]"));
        // The panes are laid over the frame page's cells once it reports their sizes.
        QTRY_VERIFY_WITH_TIMEOUT(window->mainPane()->parentWidget()->height() > 100, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(window->indexPane()->parentWidget()->width() > 100, 10000);
    }

    void typedWordToEntryAndBack()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY2(program.start(), qPrintable(program.error()));
        MainWindow *window = program.window();

        window->toolbarPane()->setFieldValue("T1", "食べる");
        program.searchTypedText();
        QTRY_VERIFY_WITH_TIMEOUT(window->mainBody().contains("检索结果"), 10000);
        QCOMPARE(program.frame()->historyPos(), 2);
        const QString results = window->mainBody();
        const qsizetype at = results.indexOf("|RIHAN-");
        QVERIFY(at > 0);
        QString link = results.mid(at, results.indexOf('"', at) - at);

        // The link exactly as a click delivers it opens the entry page.
        program.RunLinkCommand(link);
        QTRY_VERIFY_WITH_TIMEOUT(window->mainBody().contains("食べる"), 10000);
        QCOMPARE(program.frame()->pageKind(), int(PageFrame::PageKindEntry));
        QCOMPARE(program.frame()->historyPos(), 3);

        QVERIFY(program.frame()->goBack());
        QCOMPARE(window->mainBody(), results);
        QVERIFY(program.frame()->goForward());
        QCOMPARE(program.frame()->pageKind(), int(PageFrame::PageKindEntry));
    }

    void aLookupAskedForOutranksTheQuickMatch_data()
    {
        QTest::addColumn<bool>("byEnter"); // else a link command while the quick match waits
        QTest::newRow("Enter in the same turn as the matching tick") << true;
        QTest::newRow("link command while the quick match waits for a lookup") << false;
    }
    void aLookupAskedForOutranksTheQuickMatch()
    {
        QFETCH(bool, byEnter);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        program.settings().setValue("START", "0002");
        program.settings().setValue("KSPP", "TRUE");
        program.settings().setValue("FYJS", "TRUE");
        QVERIFY2(program.start(), qPrintable(program.error()));
        MainWindow *window = program.window();
        // The search box has had the focus since the first screen showed: keys go to it.
        QVERIFY(window->quickMatchRunning());
        const int steps = program.frame()->historyCount();
        const QString home = window->mainBody();

        if (byEnter) {
            window->toolbarPane()->setFieldValue("T1", "食べる");
            window->quickMatchTick(); // the text is seen; the next tick would match it
            QTest::keyClick(window->toolbarPane(), Qt::Key_Return);
            window->quickMatchTick();
            QTRY_VERIFY_WITH_TIMEOUT(window->mainBody().contains("检索结果"), 10000);
        } else {
            program.runLookup([&] {
                window->toolbarPane()->setFieldValue("T1", "食べる");
                window->quickMatchTick();
                window->quickMatchTick(); // asks for the match, which waits for this lookup
                QString readAloud = "|LANGDU";
                program.RunLinkCommand(readAloud);
            });
        }
        // Later ticks find the text looked up already.
        for (int i = 0; i < 3; ++i) {
            window->quickMatchTick();
            QVERIFY(PaneWaits::inputHandled(window->toolbarPane())); // a match asked for has run
        }
        QVERIFY(!window->mainBody().contains("快速自动匹配"));
        QCOMPARE(program.frame()->historyCount(), steps + (byEnter ? 1 : 0));
        if (!byEnter)
            QCOMPARE(window->mainBody(), home);
    }

    // The window takes keys before the dictionary is loaded: a search asked for then waits
    // for it and runs once it is there.
    void aSearchTypedBeforeTheDictionaryIsReadyRunsOnceItIs()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QString homeWhileWaiting;
        program.setBeforeDictionaryOpens([&] {
            MainWindow *window = program.window();
            window->toolbarPane()->setFieldValue("T1", "食べる");
            QTest::keyClick(window->toolbarPane(), Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(program.commandsWaitingForDictionary(), 1, 10000);
            homeWhileWaiting = window->mainBody();
        });
        QVERIFY2(program.start(), qPrintable(program.error()));
        QVERIFY(homeWhileWaiting.contains("欢迎使用"));
        QCOMPARE(program.commandsWaitingForDictionary(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(program.window()->mainBody().contains("检索结果"), 10000);
        QVERIFY(program.window()->mainBody().contains("食べる"));
        QCOMPARE(program.frame()->historyPos(), 2);
    }

    // Keys typed and text pasted while the start-up picture covers the window go into the
    // search box once it takes keys, and Enter among them searches.
    void aSearchTypedWhileStartingRunsOnceStarted()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QObject startingWindow; // whatever window has the keyboard while the program starts
        QTimer::singleShot(0, &startingWindow, [&] {
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, "食");
            QCoreApplication::sendEvent(&startingWindow, &typed);
            QGuiApplication::clipboard()->setText("べx");
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
            QCoreApplication::sendEvent(&startingWindow, &paste);
            QGuiApplication::clipboard()->setText("copied later");
            QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(&startingWindow, &backspace);
            QKeyEvent last(QEvent::KeyPress, 0, Qt::NoModifier, "る");
            QCoreApplication::sendEvent(&startingWindow, &last);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QCoreApplication::sendEvent(&startingWindow, &enter);
        });
        QVERIFY2(program.start(), qPrintable(program.error()));
        QTRY_VERIFY_WITH_TIMEOUT(program.window()->mainBody().contains("检索结果"), 10000);
        QVERIFY(program.window()->mainBody().contains("食べる"));
        QCOMPARE(program.window()->searchBoxText(), QString("食べる"));
        QCOMPARE(program.frame()->historyPos(), 2);
    }

    // Whatever the user files are named.
    void unchangedSetIsNotMergedAgain_data()
    {
        QTest::addColumn<QString>("name"); // of a user file beside the starter dictionary
        QTest::newRow("the starter dictionary alone") << "";
        QTest::newRow("a name with the end marker") << "日汉[END] 词典 [2].yomira";
    }
    void unchangedSetIsNotMergedAgain()
    {
        QFETCH(QString, name);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        if (!name.isEmpty())
            QVERIFY(addDictionaryFile(root.path(), name, "ぐっど", "良", "[1.1]好的"));
        {
            DictionaryProgram first(root.path(), std::make_unique<FakeSpeech>());
            QVERIFY2(first.start(), qPrintable(first.error()));
        }
        DictionaryProgram second(root.path(), std::make_unique<FakeSpeech>());
        second.settings().setValue("JSMS", "1");
        QVERIFY2(second.start(), qPrintable(second.error()));
        QCOMPARE(second.lastMergePicture(), QString());
        // Settings already written are kept.
        QCOMPARE(second.settings().value("JSMS"), QString("1"));
        QCOMPARE(second.frame()->headerSearchMode(), QString("快速检索"));
    }

    // A merged dictionary that is not the one the last merge wrote is built again at the
    // next start from the dictionary folder. One whose damage only the program's own read
    // of the rows finds ends that start with why, and the next start builds it again.
    void aDamagedMergedDictionaryIsBuiltAgain_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::newRow("cut to half its size") << "truncate";
        QTest::newRow("random bytes") << "random";
        QTest::newRow("another, smaller dictionary") << "replace";
        QTest::newRow("damaged pages, size and time kept") << "pages";
    }
    void aDamagedMergedDictionaryIsBuiltAgain()
    {
        QFETCH(QString, spoil);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        int rows = 0;
        {
            DictionaryProgram first(root.path(), std::make_unique<FakeSpeech>());
            QVERIFY2(first.start(), qPrintable(first.error()));
            rows = first.databases().dictRs().RecordCount();
        }
        QVERIFY(SpoiledFile::spoil(root.filePath("data/data.ymr"), spoil));
        if (spoil == "pages") {
            DictionaryProgram failing(root.path(), std::make_unique<FakeSpeech>());
            QVERIFY(!failing.start());
            QCOMPARE(failing.lastMergePicture(), QString());
            QCOMPARE(failing.error(), QString("无法打开词典数据库：词库文件 data.ymr 已经损坏，无法读取。"
                                              "请重新启动程序：启动时会用词库管理器中的词典文件重新建立词库。"));
        }
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY2(program.start(), qPrintable(program.error()));
        QCOMPARE(program.lastMergePicture(), QString("426.sys"));
        QCOMPARE(program.databases().dictRs().RecordCount(), rows);
    }

    void brokenInstallationsEndWithAClearError_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("list template without its slot")
            << "ui/indexa.htm" << QByteArray("[@L]") << QByteArray("") << "[@L]";
        QTest::newRow("entry template without its slot")
            << "ui/NVQXYOMIRA.htm" << QByteArray("[@TXT]") << QByteArray("") << "[@TXT]";
        QTest::newRow("no dictionary password")
            << "yomira.ini" << QByteArray("DictPassword") << QByteArray("Other") << "设置";
    }
    void brokenInstallationsEndWithAClearError()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        replaceInFile(root.filePath(file), from, to);
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY(!program.start());
        QVERIFY2(program.error().contains(message), qPrintable(program.error()));

        // Keys reach the message box that says so: nothing keeps them for a search box.
        QLineEdit messageBox;
        QTest::keyClicks(&messageBox, "ok");
        QCOMPARE(messageBox.text(), QString("ok"));
    }

    void aPageThatNeverLoadsEndsWithinTheTimeout()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        QVERIFY(QFile::remove(root.filePath("ui/indexb.htm")));
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        program.setPageTimeout(3000);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!program.start());
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY2(program.error().contains("ui"), qPrintable(program.error()));
    }

    // A program held while its pages load (stopped, or a machine busy elsewhere) for longer
    // than the page bound has not waited on them that long: it starts once they are in, and
    // does not say that they never came.
    void aProgramHeldWhileItsPagesLoadStillStarts()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        // The program is held longer than the bound; one pane's page takes a little longer
        // still in the browser's own process, so the pages are not in yet when the start
        // begins to wait for them, nor when the hold ends (else a watch of the wall clock
        // could hear them before its own time-out). Once the hold is over the page is in long
        // before the bound, also on a loaded machine.
        constexpr int BoundMs = 8000;
        constexpr int HoldMs = BoundMs + 2000;
        constexpr int PageMs = HoldMs + 1500;
        QFile page(root.filePath("ui/indexb.htm"));
        QVERIFY(page.open(QIODevice::ReadWrite));
        const QByteArray slow = "<script>for (const end = Date.now() + " + QByteArray::number(PageMs)
            + "; Date.now() < end;) {}</script>";
        const QByteArray withSlow = QByteArray("<body>") + slow;
        const QByteArray body = page.readAll().replace(QByteArray("<body>"), withSlow);
        QVERIFY(body.contains(slow));
        QVERIFY(page.resize(0) && page.seek(0) && page.write(body) == body.size());
        page.close();
        // Settings of their own: the first-run defaults, written just before the wait for the
        // pages begins, mark it.
        QTemporaryDir config;
        const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        program.setPageTimeout(BoundMs);
        bool held = false;
        const QMetaObject::Connection hold = connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [&] {
                if (held || !program.window() || program.window()->pagesLoaded()
                    || program.settings().value("START").isEmpty())
                    return;
                held = true;
                QThread::msleep(HoldMs); // as a stopped program: nothing of it runs
            });
        const bool started = program.start();
        disconnect(hold);
        qputenv("XDG_CONFIG_HOME", configBefore);
        QVERIFY(held);
        QVERIFY2(started, qPrintable(program.error()));
    }

    // A stranger's file beside a good one: the program starts, the good file's entries are
    // there, and the main pane says which file was left out and why, until the next click.
    // The unchanged set is not merged again.
    void aBadFileIsLeftOutAndNamed_data()
    {
        QTest::addColumn<bool>("earlierMerge");
        QTest::newRow("first start") << false;
        QTest::newRow("over an earlier merge") << true;
    }
    void aBadFileIsLeftOutAndNamed()
    {
        QFETCH(bool, earlierMerge);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        if (earlierMerge) {
            DictionaryProgram first(root.path(), std::make_unique<FakeSpeech>());
            QVERIFY2(first.start(), qPrintable(first.error()));
        }
        QFile bad(root.filePath("Shelvar/dict/a <b>&stranger.yomira"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("SQLite format 2\0 not really");
        bad.close();
        QVERIFY(addDictionaryFile(root.path(), "zz-good.yomira", "ぐっど", "良", "[1.1]好的"));

        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY2(program.start(), qPrintable(program.error()));
        QCOMPARE(program.lastMergePicture(), QString("426.sys"));
        MainWindow *window = program.window();
        QVERIFY2(window->mainBody().contains("以下词典文件没有合并到词库中：<br>a &lt;b&gt;&amp;stranger.yomira："
                                             "不是词典文件（无法作为数据库读取）。"),
                 qPrintable(window->mainBody()));
        QVERIFY(!window->mainBody().contains("<b>&stranger"));
        QString link = "|RIHAN-ぐっど%良";
        program.RunLinkCommand(link);
        QTRY_VERIFY_WITH_TIMEOUT(window->mainBody().contains("好的"), 10000);
        QVERIFY(program.databases().dictRs().RecordCount() >= 201);

        DictionaryProgram again(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY2(again.start(), qPrintable(again.error()));
        QCOMPARE(again.lastMergePicture(), QString());
        QVERIFY(again.window()->mainBody().contains("欢迎使用"));
    }

    // A first start whose merge fails has no dictionary to open: it says why the merge failed.
    void aFirstStartWhoseMergeFailsSaysWhy()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        QVERIFY(QFile::remove(root.filePath("yomiraedit/data.yms")));
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY(!program.start());
        QVERIFY2(program.error().contains("无法合并词典文件") && program.error().contains("data.yms"),
                 qPrintable(program.error()));
    }

    // An entry whose text carries links to the notebook's commands: clicking them changes
    // nothing; the header bar's own add link still asks and adds.
    void entryLinksCannotChangeTheNotebook()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        const QString hostile = "[1.1]吃<a href=\"|SHANCHUSHENGCIBENB-のむ%飲む|RH\">x</a>"
                                "<a href=\"|TIANJIASHENGCIB\">y</a><a href=\"|DAORUSHENGCIBEN\">z</a>"
                                "<a href=\"|SHANCHUSHENGCIBEN-のむ%飲む|RH\">w</a>";
        QVERIFY(addDictionaryFile(root.path(), "hostile.yomira", "たべる", "食べる", hostile));
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY2(program.start(), qPrintable(program.error()));
        Notebook notebook(*program.window(), *program.frame(), *program.search(), program.databases().notebook());
        notebook.AddToNotebook("のむ%飲む|RH");
        MainWindow *window = program.window();

        QString open = "|RIHAN-たべる%食べる";
        program.RunLinkCommand(open);
        QTRY_VERIFY_WITH_TIMEOUT(window->mainBody().contains("吃"), 10000);
        const QString entry = window->mainBody();
        for (const char *command : {"SHANCHUSHENGCIBENB-", "TIANJIASHENGCIB", "DAORUSHENGCIBEN", "SHANCHUSHENGCIBEN-"}) {
            QString target = linkTo(entry, command);
            QVERIFY(!target.isEmpty());
            program.RunLinkCommand(target);
            QCOMPARE(window->mainBody(), entry);
        }
        QVERIFY(notebook.contains("のむ%飲む|RH"));
        QVERIFY(!notebook.contains("たべる%食べる|RH"));

        QString add = linkTo(window->framePane()->bodyHtml(), "TIANJIASHENGCI");
        QVERIFY(LinkSeal::isSealed(add));
        program.RunLinkCommand(add);
        QString ok = linkTo(window->mainBody(), "TIANJIASHENGCIB");
        QVERIFY(LinkSeal::isSealed(ok));
        program.RunLinkCommand(ok);
        QVERIFY(notebook.contains("たべる%食べる|RH"));
        QVERIFY(notebook.contains("のむ%飲む|RH"));
    }

    // A FIFO under the name of a file the start reads is not waited on: the file counts as
    // missing, and where the program cannot go on without it, it says which file and why.
    void aFifoDoesNotHoldUpTheStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error"); // %1: the installation folder; empty: it starts
        QTest::newRow("signature file") << "sys/000.sys" << "";
        QTest::newRow("entry template") << "sys/401.sys" << "";
        QTest::newRow("header fragment") << "sys/415.sys" << "";
        QTest::newRow("home page") << "ui/home.htm" << "";
        QTest::newRow("skin picture") << "ui/skin/001.bmp" << "";
        // Derived data: the journal's name is cleared and the dictionary opens.
        QTest::newRow("journal of the merged dictionary") << "data/data.ymr-journal" << "";
        QTest::newRow("installation settings")
            << "yomira.ini" << "无法读取本安装的设置：%1/yomira.ini 不是普通文件。";
        QTest::newRow("page of a pane")
            << "ui/indexb.htm" << "界面页面无法载入：%1/ui/indexb.htm 不是普通文件。请检查安装文件夹中的 ui 文件夹。";
    }
    void aFifoDoesNotHoldUpTheStart()
    {
        QFETCH(QString, file);
        QFETCH(QString, error);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        const QString path = root.filePath(file);
        QVERIFY(FifoWatch::putFifoAt(path));

        FifoWatch watch(path);
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        const bool started = program.start();
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the start waited on the FIFO");
        if (error.isEmpty()) {
            QVERIFY2(started, qPrintable(program.error()));
            QVERIFY(program.databases().dictRs().RecordCount() >= 200);
        } else {
            QVERIFY(!started);
            QCOMPARE(program.error(), error.arg(root.path()));
        }
    }

    void missingSkinPictureDoesNotStopStartUp()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        QVERIFY(QFile::remove(root.filePath("ui/skin/001.bmp")));
        DictionaryProgram program(root.path(), std::make_unique<FakeSpeech>());
        QVERIFY2(program.start(), qPrintable(program.error()));
    }
};

YOMIRA_TEST(DictionaryStartupTest)
#include "tst_DictionaryStartup.moc"
