#include "AboutWindow.h"
#include "ControlStrip.h"
#include "DragHandle.h"
#include "DrillBar.h"
#include "DrillFixture.h"
#include "DrillProgram.h"
#include "DrillSession.h"
#include "DrillSettings.h"
#include "DrillTexts.h"
#include "FakeMessageBoxes.h"
#include "FifoWatch.h"
#include "FakeSpeech.h"
#include "FakeUrlOpener.h"
#include "HtmlPane.h"
#include "KeyHook.h"
#include "ManualClock.h"
#include "SettingsWindow.h"
#include "StartupWindow.h"
#include "TestRegistry.h"

#include "ShippedInstallation.h"
#include "SpoiledFile.h"

#include <QDir>
#include <QDirIterator>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

QString drillFolder(const QTemporaryDir &root)
{
    return root.filePath("REKALLO") + "/";
}

// Sends a mouse event to the widget, at `at` in its own pixels.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

struct Drill
{
    FakeMessageBoxes messages;
    FakeUrlOpener urls;
    std::unique_ptr<DrillProgram> program;
    std::unique_ptr<QSignalSpy> exits;

    Drill(const QTemporaryDir &root, const RepeatTimerFactory &timers = {})
    {
        program = std::make_unique<DrillProgram>(drillFolder(root), std::make_unique<FakeSpeech>(), messages, urls,
                                                 timers);
        exits = std::make_unique<QSignalSpy>(program.get(), &DrillProgram::exitRequested);
    }

    // Starts the drill and waits until its word list is built.
    bool startAndLoad()
    {
        if (!program->start())
            return false;
        QSignalSpy built(program->session(), &DrillSession::wordListBuilt);
        return built.wait(20000);
    }
};

} // namespace

// The drill's start-up over a real installation folder, with the real bar and pages.
class DrillStartupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        DrillFixture::resetSettings();
    }

    void firstStartMergesBuildsAndWaitsForPlay()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        Drill drill(root);
        QVERIFY2(drill.startAndLoad(), qPrintable(drill.program->error()));
        DrillProgram &program = *drill.program;
        // The starter dictionary was merged (the shipped signature holds only "[END]").
        QCOMPARE(program.lastMergePicture(), QString("426.sys"));
        QCOMPARE(program.settings().value(DrillSettings::Version), DrillSettings::VersionMarker);
        // The default source: the starter dictionary's beginner words.
        const WordList &words = program.session()->words();
        QVERIFY2(words.size() >= 50, qPrintable(words.failure()));
        QCOMPARE(program.settings().value(DrillSettings::LastWord), " " + QString::number(words.size()));
        QVERIFY(!program.startupWindow()->isVisible());

        DrillBar *bar = program.bar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(bar->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(bar->size(), QSize(300, 26));
        QVERIFY(KeyHookInstalled());
        QTRY_VERIFY(bar->tickerPane()->bodyHtml().contains("Memora 2004"));
        // The ticker page shows once the drill's first write has reached it.
        QTRY_VERIFY(bar->tickerPane()->isVisible());
        QVERIFY(bar->tickerPane()->bodyHtml().contains(ControlStrip::PlayPicture()));
        QVERIFY(!program.session()->state().running);

        // Play switches the strip's own link, in the page as the browser gives it.
        const QString strip = bar->stripBody();
        QVERIFY(strip.contains("images/play.png"));
        Q_EMIT bar->stripPane()->linkClicked("|RKQ-B");
        QTRY_VERIFY(program.session()->state().running);
        QCOMPARE(bar->stripBody(), ControlStrip::WithPlayPause(strip, true));
        QVERIFY(bar->stripBody().contains("images/prev.png"));
        // The first word is typed into the ticker.
        QTRY_VERIFY_WITH_TIMEOUT(bar->tickerPane()->bodyHtml().contains("lang=\"JA\""), EventWaits::BoundMs);

        Q_EMIT bar->stripPane()->linkClicked("|RKQ-X");
        QTRY_COMPARE(drill.exits->count(), 1);
        QCOMPARE(drill.exits->first().first().toInt(), 0);
        QVERIFY(!bar->isVisible());
        QVERIFY(!KeyHookInstalled());
    }

    void mergePictures()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        {
            Drill first(root);
            QVERIFY(first.startAndLoad());
            QCOMPARE(first.program->lastMergePicture(), QString("426.sys"));
            QVERIFY(first.messages.shown.isEmpty());
        }
        {
            // The same set of user files: nothing merged, no picture.
            Drill second(root);
            QVERIFY(second.startAndLoad());
            QCOMPARE(second.program->lastMergePicture(), QString());
            QCOMPARE(second.program->startupWindow()->pictureFile(), QString());
            QVERIFY(second.messages.shown.isEmpty());
        }
        // A user file of another installation is left out, and the drill says so.
        const QString foreign = root.filePath("Shelvar/dict/foreign.yomira");
        QVERIFY(DictionaryFixture::makeDictionary(foreign, 3, "x"));
        QVERIFY(DictionaryFixture::alter(foreign, "DROP TABLE yomira_seal"));
        {
            // The start-up picture stays above every window: it steps aside while the box
            // is up, so the box is not shown beneath it, and comes back until the bar loads.
            Drill third(root);
            bool pictureOverTheBox = true;
            third.messages.whileShown = [&] { pictureOverTheBox = third.program->startupWindow()->isVisible(); };
            QVERIFY(third.program->start());
            QCOMPARE(third.messages.shown.size(), 1);
            QVERIFY(!pictureOverTheBox);
            QVERIFY(third.program->startupWindow()->isVisible());
            QSignalSpy built(third.program->session(), &DrillSession::wordListBuilt);
            QVERIFY(built.wait(20000));
            QCOMPARE(third.program->lastMergePicture(), QString("426.sys"));
            QVERIFY2(third.messages.shown.first().text.contains("foreign.yomira"),
                     qPrintable(third.messages.shown.first().text));
        }
        // A merge that fails: the drill goes on with the dictionary it had.
        QVERIFY(QFile::remove(root.filePath("yomiraedit/data.yms")));
        QVERIFY(QFile::remove(foreign));
        Drill fourth(root);
        QVERIFY(fourth.startAndLoad());
        QCOMPARE(fourth.program->lastMergePicture(), QString("427.sys"));
        QCOMPARE(QFileInfo(fourth.program->startupWindow()->pictureFile()).canonicalFilePath(),
                 QFileInfo(root.filePath("sys/427.sys")).canonicalFilePath());
        QCOMPARE(fourth.messages.shown.size(), 1);
        QVERIFY(fourth.program->session()->words().size() >= 50);
    }

    // A FIFO under the name of a file the drill's start reads is not waited on: the file
    // counts as missing.
    void aFifoDoesNotHoldUpTheStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("failure"); // of the word list; empty: the words are there
        QTest::newRow("signature file") << "sys/000.sys" << "";
        QTest::newRow("merge picture") << "sys/426.sys" << "";
        QTest::newRow("bar picture") << "REKALLO/ui/images/bar.png" << "";
        QTest::newRow("journal of the merged dictionary") << "data/data.ymr-journal" << "";
        // Only a drill of the notebook's words needs the notebook at the start.
        QTest::newRow("journal of the notebook") << "data/NEWWORD.MDB-journal" << "";
        QTest::newRow("installation settings") << "yomira.ini" << "无法读取本安装的设置 yomira.ini";
    }
    void aFifoDoesNotHoldUpTheStart()
    {
        QFETCH(QString, file);
        QFETCH(QString, failure);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        const QString path = root.filePath(file);
        QVERIFY(FifoWatch::putFifoAt(path));

        FifoWatch watch(path);
        Drill drill(root);
        const bool loaded = drill.startAndLoad();
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the start waited on the FIFO");
        QVERIFY(loaded);
        const WordList &words = drill.program->session()->words();
        QCOMPARE(words.failure(), failure);
        if (failure.isEmpty())
            QVERIFY(words.size() >= 50);
    }

    // A merged dictionary that is not the one the last merge wrote is built again at the next
    // start of the drill, from the dictionary folder.
    void aDamagedMergedDictionaryIsBuiltAgain_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::newRow("cut to half its size") << "truncate";
        QTest::newRow("random bytes") << "random";
        QTest::newRow("another, smaller dictionary") << "replace";
    }
    void aDamagedMergedDictionaryIsBuiltAgain()
    {
        QFETCH(QString, spoil);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        qsizetype words = 0;
        {
            Drill first(root);
            QVERIFY(first.startAndLoad());
            words = first.program->session()->words().size();
        }
        QVERIFY(SpoiledFile::spoil(root.filePath("data/data.ymr"), spoil));
        Drill drill(root);
        QVERIFY(drill.startAndLoad());
        QCOMPARE(drill.program->lastMergePicture(), QString("426.sys"));
        QVERIFY(drill.messages.shown.isEmpty());
        QCOMPARE(drill.program->session()->words().size(), words);
    }

    void dragTheBarByItsHandle()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        Drill drill(root);
        QVERIFY(drill.startAndLoad());
        DrillBar *bar = drill.program->bar();
        DragHandle *handle = bar->dragHandle();
        QCOMPARE(handle->geometry(), QRect(0, 0, 10, 26));
        QCOMPARE(handle->cursor().shape(), Qt::SizeAllCursor);

        const auto dragTo = [&](int top, Qt::MouseButtons held) {
            bar->move(200, 300);
            const QPoint grip(5, 10);
            sendMouse(handle, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
            sendMouse(handle, QEvent::MouseMove, grip + QPoint(20, top - 300), Qt::NoButton, held);
            sendMouse(handle, QEvent::MouseButtonRelease, grip + QPoint(20, top - 300), Qt::LeftButton, Qt::NoButton);
            return bar->pos();
        };
        QCOMPARE(dragTo(14, Qt::LeftButton), QPoint(220, 14));
        QCOMPARE(dragTo(13, Qt::LeftButton), QPoint(220, 0));
        QCOMPARE(dragTo(-5, Qt::LeftButton), QPoint(220, 0));
        QCOMPARE(dragTo(100, Qt::LeftButton | Qt::RightButton), QPoint(200, 300));
    }

    void settingsLinkOpensTheWindowUnderTheBar()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        Drill drill(root);
        QVERIFY(drill.startAndLoad());
        DrillBar *bar = drill.program->bar();
        SettingsWindow *window = drill.program->settingsWindow();
        Q_EMIT bar->stripPane()->linkClicked("|RKQ-B");
        QTRY_VERIFY(drill.program->session()->state().running);
        Q_EMIT bar->stripPane()->linkClicked("|RKQ-SETUP");
        QTRY_VERIFY_WITH_TIMEOUT(window->isFilled(), 20000);
        QVERIFY(!drill.program->session()->state().running);
        QVERIFY(bar->stripBody().contains(ControlStrip::PlayPicture()));
        QCOMPARE(window->geometry(), QRect(bar->x(), bar->y() + bar->height(), 300, 200));
        const QString count = " " + QString::number(drill.program->session()->words().size()) + " 条";
        QVERIFY(window->setupPane()->bodyHtml().contains("共" + count));
        // The About link of the window closes it and shows the drill's About box.
        Q_EMIT window->setupPane()->linkClicked("|RKQ-ABOUT");
        QTRY_VERIFY(!window->isVisible());
        QTRY_VERIFY(drill.program->aboutWindow()->box() && drill.program->aboutWindow()->box()->isVisible());
    }

    void linksWaitForTheLoadedPages()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        ManualClock clock; // the page timeout never comes
        Drill drill(root, clock.factory());
        QVERIFY(drill.program->start());
        // Until the pages are there a link does nothing.
        drill.program->session()->followStripLink("|RKQ-X");
        QCOMPARE(drill.exits->count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(drill.program->isLoaded(), 20000);
        drill.program->session()->followStripLink("|RKQ-X");
        QCOMPARE(drill.exits->count(), 1);
    }

    // Play, next or previous pressed the moment the bar shows, before its pages have loaded
    // (the strip can take a click a moment before the ticker has): the drill plays once its
    // word list is built.
    void anEarlyPressPlaysOnceTheListIsThere_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("play") << "|RKQ-B";
        QTest::newRow("next") << "|RKQ-C";
        QTest::newRow("previous") << "|RKQ-A";
    }
    void anEarlyPressPlaysOnceTheListIsThere()
    {
        QFETCH(QString, link);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        ManualClock clock;
        Drill drill(root, clock.factory());
        QVERIFY(drill.program->start());
        DrillBar *bar = drill.program->bar();
        DrillSession *session = drill.program->session();
        QVERIFY(bar->isVisible());
        QVERIFY(!session->pagesReady());
        QSignalSpy built(session, &DrillSession::wordListBuilt);
        Q_EMIT bar->stripPane()->linkClicked(link);

        QVERIFY(built.wait(20000));
        QVERIFY(session->state().running);
        QVERIFY(bar->stripBody().contains("images/pause.png"));
        QVERIFY(session->cycleTimer().isActive());
        clock.advance(100);
        QCOMPARE(session->state().tickerText, WordTickerText(session->words().entry(1)));
    }

    void brokenPagesEndTheDrillWithAMessage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("message");
        QTest::newRow("ticker without its typing place") << "INDEXb.HTM" << false << "[STR]";
        QTest::newRow("strip page missing") << "INDEX.HTM" << true << "INDEX.HTM";
        QTest::newRow("ticker page missing") << "INDEXb.HTM" << true << "INDEXb.HTM";
    }
    void brokenPagesEndTheDrillWithAMessage()
    {
        QFETCH(QString, page);
        QFETCH(bool, remove);
        QFETCH(QString, message);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        const QString path = drillFolder(root) + "ui/" + page;
        if (remove) {
            QVERIFY(QFile::remove(path));
            Drill drill(root);
            QVERIFY(!drill.program->start());
            QVERIFY2(drill.program->error().contains(message), qPrintable(drill.program->error()));
            return;
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll().replace("[STR]", "");
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        Drill drill(root);
        QVERIFY(drill.program->start());
        QTRY_COMPARE_WITH_TIMEOUT(drill.exits->count(), 1, 20000);
        QCOMPARE(drill.exits->first().first().toInt(), 1);
        QCOMPARE(drill.messages.shown.size(), 1);
        QVERIFY2(drill.messages.shown.first().text.contains(message), qPrintable(drill.messages.shown.first().text));
        QVERIFY(!drill.program->isLoaded());
        QVERIFY(!drill.program->bar()->isVisible());
    }

    // A FIFO or a folder under a page's name is not the page, and is named as such.
    void aPageThatIsNoRegularFileEndsTheDrill_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("kind");
        QTest::newRow("strip page a FIFO") << "INDEX.HTM" << "FIFO";
        QTest::newRow("ticker page a folder") << "INDEXb.HTM" << "folder";
    }
    void aPageThatIsNoRegularFileEndsTheDrill()
    {
        QFETCH(QString, page);
        QFETCH(QString, kind);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        const QString path = drillFolder(root) + "ui/" + page;
        QVERIFY(kind == "FIFO" ? FifoWatch::putFifoAt(path) : QFile::remove(path) && QDir().mkdir(path));

        FifoWatch watch(path);
        Drill drill(root);
        const bool started = drill.program->start();
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the start waited on the FIFO");
        QVERIFY(!started);
        QCOMPARE(drill.program->error(), "背单词程序的页面 " + path + " 不是普通文件，请重新安装。");
    }

    void pagesThatNeverLoadEndTheDrillWithAMessage()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        ManualClock clock;
        Drill drill(root, clock.factory());
        drill.program->setPageTimeout(5000);
        QVERIFY(drill.program->start());
        // No event has run since: the pages cannot have loaded.
        clock.advance(5000);
        QCOMPARE(drill.exits->count(), 1);
        QVERIFY(drill.messages.shown.first().text.contains("5 秒"));
        // Pages that complete afterwards change nothing.
        QTRY_VERIFY_WITH_TIMEOUT(drill.program->bar()->pagesComplete(), 20000);
        QVERIFY(!drill.program->isLoaded());
    }
};

YOMIRA_TEST(DrillStartupTest)
#include "tst_DrillStartup.moc"
