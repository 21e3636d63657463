/*
 * Drives the mini window on a live web page, with a dictionary of two entries and a fake host:
 * template and lookups first, then the key hook, clipboard polls and keys, and last the command
 * window that opens and closes it. The page is copied into a temporary folder before the tests
 * run, and the tests share that folder with its config.ini, the clipboard and the key hook, so
 * what one leaves behind is there for the next. Tests that look words up first wait for the
 * template to be captured, and page changes arrive asynchronously, hence the waits on isSynced().
 */
#include "CommandBar.h"
#include "CommandWindow.h"
#include "FakeMessageBoxes.h"
#include "HtmlPane.h"
#include "KeyHook.h"
#include "MenuFakes.h"
#include "MiniDictionary.h"
#include "MenuTable.h"
#include "MiniWindow.h"
#include "PaneWaits.h"
#include "TestRegistry.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineScript>

#include <memory>

namespace {

// The mini window's page and pictures, copied from the assembled installation into a
// program folder of the test's own.
bool copyMiniPage(const QString &root)
{
    // `root` has to end in a slash, as folder() returns it, because the relative names are
    // appended to it directly.
    const QString from = QStringLiteral(YOMIRA_INSTALL_DIR) + "/ui/";
    // mkpath makes both levels at once, "ui" for the page and "ui/images" for the pictures. It
    // comes before the copying because QFile::copy creates no folders; nor does it overwrite, so a
    // second run on the same root returns false.
    if (!QDir().mkpath(root + "ui/images"))
        return false;
    for (const char *name : {"indexd.htm", "images/027-A.svg", "images/027-B.svg"}) {
        if (!QFile::copy(from + name, root + "ui/" + name))
            return false;
    }
    return true;
}

// A missing or unreadable file gives the same empty array as an empty one, so a comparison with
// expected bytes fails in each of these cases. The file is opened without QIODevice::Text, which
// keeps "\r\n" as it stands on the disk.
QByteArray configBytes(const QString &root)
{
    QFile file(root + "config.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class MiniWindowTest : public QObject
{
    Q_OBJECT
private:
    // One folder for the whole class, not one for each test: a config.ini written by one test is
    // still there in the next, so its presence alone doesn't prove that the running test wrote it.
    QTemporaryDir m_root;
    MiniDictionary m_dictionary;
    QString folder() const { return m_root.path() + "/"; }

    // A mini window on the test's dictionary with the program's menus, `log` recording the
    // commands it gives.
    struct Bar
    {
        // The order of the members counts. `host` is built on `log`, and the window on `host` and
        // `menus`, so the window stands last: it is made after them and destroyed before them.
        QStringList log;
        FakeCommandHost host{log};
        CommandBar menus;
        std::unique_ptr<MiniWindow> window;
    };

    // Pops `bar` up as a copied `word` does, its page in step with the program.
    bool popUp(Bar &bar, const QString &word)
    {
        bar.host.folder = folder();
        bar.host.dictionary = &m_dictionary.dictRs;
        // Both settings are in place before the window exists: a poll that finds WEIXINGCHUANGKOU
        // off closes the window, and with JIKAOJIYI off it doesn't look at the clipboard.
        bar.host.settings = {{"JIKAOJIYI", "TRUE"}, {"WEIXINGCHUANGKOU", "TRUE"}};
        MenuTable::build(bar.menus);
        bar.window = std::make_unique<MiniWindow>(bar.host, bar.menus);
        MiniWindow &window = *bar.window;
        window.showOffScreen();
        if (!QTest::qWaitFor([&] { return window.templateCaptured(); }))
            return false;
        QGuiApplication::clipboard()->setText(word);
        // The poll puts the window at the pointer and hides a following window once the pointer is
        // outside it, so the pointer is set before the poll reads it and stays there for the rest
        // of the test.
        QCursor::setPos(400, 300);
        window.pollOnce();
        return window.isVisible() && QTest::qWaitFor([&] { return window.page()->isSynced(); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The page has to be in the folder before the panes are pointed at it, and the entries are
        // added before load(). A check that fails here makes Qt Test skip the test functions
        // altogether.
        QVERIFY(copyMiniPage(folder()));
        HtmlPane::setInstallationFolder(folder());
        QVERIFY(m_dictionary.open());
        QVERIFY(m_dictionary.add("ねこ", "猫", "[1]名词", "[1.1]猫"));
        QVERIFY(m_dictionary.add("たべる", "食べる", "[1]他动词", "[1.1]吃"));
        QVERIFY(m_dictionary.load());
    }

    void pageTemplateAndLookup()
    {
        QStringList log;
        FakeCommandHost host(log);
        host.folder = folder();
        host.dictionary = &m_dictionary.dictRs;
        CommandBar menus;
        MiniWindow window(host, menus);
        // The mini window's own setting is off here, so the poll, once running, closes it:
        // on a slow machine that can come before the end of the test.
        QSignalSpy closed(&window, &MiniWindow::closed);
        window.showOffScreen();
        QTRY_VERIFY_WITH_TIMEOUT(window.templateCaptured(), 20000);
        QVERIFY(window.miniTemplate().contains("[@L]"));
        QVERIFY(!window.page()->bodyHtml().contains("[@L]"));
        QVERIFY(window.isHidden()); // waits off the screen

        // The checks after lookup() don't wait: the host must have been told, and bodyHtml() and
        // the box must hold the result, by the time the call returns.
        window.setInputText("たべる");
        window.lookup();
        QCOMPARE(log, (QStringList{"lookup", "search box たべる"}));
        QVERIFY(window.page()->bodyHtml().contains("たべる[食べる]"));
        QCOMPARE(window.page()->fieldValue("T1"), QStringLiteral("たべる"));
        window.lookup(); // the same word again: nothing
        QCOMPARE(log.size(), 2);

        window.lookupText("みず");
        QVERIFY(window.page()->bodyHtml().contains("没找到"));
        QCOMPARE(host.searchBox, QStringLiteral("みず")); // the main window gets the word anyway
        // An empty text must not reach the host, so its search box still holds the word of the
        // lookup before.
        window.lookupText("");
        QCOMPARE(host.searchBox, QStringLiteral("みず"));

        // The status icon: no lookup feature on, so the paused picture, in page and template.
        window.F4suaxin();
        QVERIFY(window.page()->bodyHtml().contains("027-B"));
        QVERIFY(!window.miniTemplate().contains("027-A"));
        // The new entry is written into the page after the icon changed. If only the page and not
        // the template had been altered, this lookup could bring the active picture back.
        window.lookupText("ねこ");
        QVERIFY(window.page()->bodyHtml().contains("027-B"));
        // Switching the icon keeps the word in the box.
        window.setIconActive(true);
        QTRY_VERIFY(window.page()->isSynced());
        QCOMPARE(window.page()->fieldValue("T1"), QStringLiteral("ねこ"));

        window.close();
        QCOMPARE(closed.count(), 1);
        // Closing leaves the line with dashes in the exchange file. MiniWindowPoll::capturedWord()
        // reads an empty word from it, so it can't pass for a captured word.
        QCOMPARE(configBytes(folder()), QByteArray("[DictDB]\r\nWord = [-----]\r\n"));
    }

    void keyHook_data()
    {
        QTest::addColumn<bool>("mainWindowHook");
        QTest::newRow("main window's hook stays") << true;
        QTest::newRow("own hook goes") << false;
    }
    void keyHook()
    {
        QFETCH(bool, mainWindowHook);
        // The hook outlives a single window and a single test, so the row starts by clearing
        // whatever an earlier one left; otherwise the row without a main window's hook could start
        // with one.
        RemoveKeyHook();
        if (mainWindowHook)
            InstallKeyHook();
        QStringList log;
        FakeCommandHost host(log);
        host.folder = folder();
        CommandBar menus;
        {
            // The inner block ends the window's life before the hook is looked at again. Within it
            // the hook is in place in both rows; afterwards the state must be what it was before:
            // a hook the window found stays, one it brought goes.
            MiniWindow window(host, menus);
            QVERIFY(KeyHookInstalled());
            window.close();
        }
        QCOMPARE(KeyHookInstalled(), mainWindowHook);
        RemoveKeyHook();
    }

    void copiedTextShowsTheWindowAtThePointer()
    {
        QStringList log;
        FakeCommandHost host(log);
        host.folder = folder();
        host.dictionary = &m_dictionary.dictRs;
        host.settings = {{"JIKAOJIYI", "TRUE"}, {"WEIXINGCHUANGKOU", "TRUE"}};
        CommandBar menus;
        MiniWindow window(host, menus);
        window.showOffScreen();
        QTRY_VERIFY_WITH_TIMEOUT(window.templateCaptured(), 20000);
        window.F4suaxin();
        QVERIFY(window.page()->bodyHtml().contains("027-A"));

        QGuiApplication::clipboard()->setText("ねこ");
        QCursor::setPos(400, 300);
        window.pollOnce();
        QCOMPARE(window.page()->fieldValue("T1"), QStringLiteral("ねこ"));
        QVERIFY(window.page()->bodyHtml().contains("ねこ[猫]"));
        QVERIFY(window.isVisible());
        QTRY_VERIFY(window.page()->isSynced());
        QCOMPARE(window.page()->fieldValue("T1"), QStringLiteral("ねこ")); // as the page has it
        // The window takes the size of the page's "GlintCap" once the page has measured it.
        QTRY_VERIFY_WITH_TIMEOUT(window.pageSize().has_value(), 10000);
        // The clipboard still holds the word already looked up, so this poll has only the size
        // left to adjust.
        window.pollOnce();
        // The window is 7 pixels higher than the page, so a page 100 high gives a window 107 high.
        // The width isn't compared with the page's, because the poll keeps the window's size when
        // the height already fits.
        QCOMPARE(window.place().height(), window.pageSize()->height() + 7);
        QCOMPARE(window.size(), window.place().size());
    }

    // Enter in the box looks its text up; Enter or Space on the marked menu button opens the
    // menu at the button, and looks nothing up.
    void keysInTheBar_data()
    {
        QTest::addColumn<QString>("focus"); // a selector of the bar
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("lookedUp");
        QTest::newRow("Enter in the box") << "#T1" << int(Qt::Key_Return) << true;
        QTest::newRow("Enter on the menu button") << "a[href=\"|GW-F\"]" << int(Qt::Key_Return) << false;
        QTest::newRow("Space on the menu button") << "a[href=\"|GW-F\"]" << int(Qt::Key_Space) << false;
    }
    void keysInTheBar()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, lookedUp);
        Bar bar;
        QVERIFY(popUp(bar, "ねこ"));
        QStringList &log = bar.log;
        CommandBar &menus = bar.menus;
        HtmlPane *page = bar.window->page();
        // The word differs from the one the window popped up with: looking the same word up twice
        // does nothing, and Enter would then leave no trace in the log.
        page->setFieldValue("T1", "たべる");
        QTRY_VERIFY(page->isSynced());
        log.clear();

        page->setFocus();
        QString place;
        // The selectors hold double quotes, so the script puts them between single quotes and
        // escapes any single quote inside. The answer is the button's left and bottom edge in the
        // view, rounded and joined: edges at 12.4 and 30.6 come back as "12 31".
        page->page()->runJavaScript(QStringLiteral("(function () { var e = document.querySelector('%1'); e.focus();"
                                                   " var r = e.getBoundingClientRect(); return [r.left, r.bottom]"
                                                   ".map(Math.round).join(' '); })()")
                                        .arg(QString(focus).replace('\'', "\\'")),
                                    QWebEngineScript::ApplicationWorld,
                                    [&](const QVariant &value) { place = value.toString(); });
        // The script answers through a callback, later, from the event loop; until then `place` is
        // empty and can't be split into two numbers.
        QTRY_VERIFY(!place.isEmpty());
        const QStringList corner = place.split(' ');
        const QPoint belowButton = page->mapToGlobal(QPoint(corner[0].toInt(), corner[1].toInt()));
        // A web engine view takes its keyboard input through its focus proxy, so the key goes
        // there and not to the pane itself.
        QTest::keyClick(page->focusProxy(), Qt::Key(key));
        QVERIFY(PaneWaits::inputHandled(page));

        if (lookedUp) {
            QTRY_VERIFY(page->bodyHtml().contains("たべる[食べる]"));
            QCOMPARE(log.count("lookup"), 1);
            QVERIFY(!menus.shownBar());
        } else {
            QTRY_VERIFY(menus.shownBar());
            QCOMPARE(menus.shownBar(), menus.bar("MAIN"));
            // The distance is the sum of both offsets and leaves room for rounding: a menu one
            // pixel off in each direction gives 2 and passes, one pixel off and two down gives 3
            // and fails.
            QVERIFY2((menus.shownBar()->pos() - belowButton).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("menu at %1,%2, below the button %3,%4")
                                    .arg(menus.shownBar()->x()).arg(menus.shownBar()->y())
                                    .arg(belowButton.x()).arg(belowButton.y())));
            menus.shownBar()->hide();
            QVERIFY(!log.contains("lookup"));
        }
    }

    // The pause button is drawn anew with its other picture when pressed: Enter on it pauses
    // the lookups, and Enter again, on the same button still marked, takes them up again;
    // nothing is looked up.
    void thePauseButtonTakesEnterAgainOnceItChanged()
    {
        Bar bar;
        QVERIFY(popUp(bar, "たべる"));
        MiniWindow &window = *bar.window;
        HtmlPane *page = window.page();
        QVERIFY(window.iconActive());
        bar.log.clear();

        page->setFocus();
        bool marked = false;
        // The script returns whether the focus really went to the button; without that, Enter
        // could go elsewhere and the loop below would test nothing.
        page->page()->runJavaScript(QStringLiteral("(function () { var e = document.querySelector('a[href=\"|GW-C\"]');"
                                                   " e.focus(); return document.activeElement === e; })()"),
                                    QWebEngineScript::ApplicationWorld,
                                    [&](const QVariant &value) { marked = value.toBool(); });
        QTRY_VERIFY(marked);
        // The button isn't focused again between the two rounds, so the second Enter works only if
        // the redrawn button kept the focus. The wait for isSynced() at the end of a round keeps
        // the next key from reaching a page still being changed.
        for (const bool active : {false, true}) {
            QTest::keyClick(page->focusProxy(), Qt::Key_Return);
            QVERIFY(PaneWaits::inputHandled(page));
            QTRY_COMPARE(window.iconActive(), active);
            QTRY_VERIFY(page->isSynced());
        }
        QVERIFY(!bar.log.contains("lookup"));
    }

    void captureRefusedWithTheMiniWindowOn()
    {
        // The program folder holds no capture program.
        QStringList log;
        FakeCommandHost host(log);
        host.folder = folder();
        host.dictionary = &m_dictionary.dictRs;
        host.settings = {{"JSMS", "0"}, {"WEIXINGCHUANGKOU", "TRUE"}};
        // Declared before the command window, which is given only its address, so that the boxes
        // outlive it.
        FakeMessageBoxes boxes;
        CommandWindow commands(host);
        commands.setMessageBoxes(&boxes);
        commands.load("B");
        QVERIFY(commands.miniWindow());
        log.clear();

        commands.commandBar().action("MAIN:PINGMUQUCI")->trigger();
        // Told in a box in front, not on the main pane under the mini window.
        QTRY_COMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown[0].text.contains("GLINTCAP32"), qPrintable(boxes.shown[0].text));
        QVERIFY(!boxes.shown[0].text.contains("EXE", Qt::CaseInsensitive));
        QVERIFY(log.filter("message").isEmpty());
        // Capture is off; the mini window stays on, as it was.
        QVERIFY(!commands.commandBar().isChecked("MAIN:PINGMUQUCI"));
        QVERIFY(commands.commandBar().isChecked("MAIN:WEIXINGCHUANGKOU"));
        // An absent key and an empty value both compare equal to QString(), so either is accepted
        // here; a stored "TRUE" is not.
        QCOMPARE(host.settings.value("PINGMUQUCI"), QString());
        QCOMPARE(host.settings.value("WEIXINGCHUANGKOU"), QString("TRUE"));
        QVERIFY(commands.miniWindow());
        QCOMPARE(configBytes(folder()), QByteArray("[DictDB]\r\nWord = [-----]\r\n"));
    }

    void exitFromTheMenuClosesEverythingInOrder()
    {
        QStringList log;
        FakeCommandHost host(log);
        host.folder = folder();
        host.dictionary = &m_dictionary.dictRs;
        host.settings = {{"JSMS", "0"}, {"WEIXINGCHUANGKOU", "TRUE"}};
        CommandWindow commands(host);
        commands.load("B");
        QVERIFY(commands.miniWindow());
        QCOMPARE(configBytes(folder()), QByteArray("[DictDB]\r\nWord = [-----]\r\n"));
        // Loading has already written these same bytes. With the file removed, finding them again
        // after the exit proves that the exit wrote them.
        QFile::remove(folder() + "config.ini");

        log.clear();
        commands.commandBar().action("MAIN:END")->trigger();
        QCOMPARE(log, (QStringList{"no hide to tray", "close main window", "close about", "quit"}));
        QCOMPARE(configBytes(folder()), QByteArray("[DictDB]\r\nWord = [-----]\r\n")); // the mini window's close
        // The pointer may be cleared only after the event loop has run, so this check waits while
        // those above read their results at once.
        QTRY_VERIFY(!commands.miniWindow());
    }

    void contextMenus()
    {
        QStringList log;
        FakeCommandHost host(log);
        host.folder = folder();
        CommandWindow commands(host);
        commands.load("A");
        CommandBar &bar = commands.commandBar();

        host.hover = false;
        QVERIFY(!commands.ContentMenu(QPoint(10, 10)));
        QVERIFY(!bar.shownBar());
        host.hover = true;
        // The return value is false with and without a menu, so only shownBar() tells the two
        // cases apart. The bar is hidden after each opening, or the next check for no menu would
        // find the old one.
        QVERIFY(!commands.ContentMenu(QPoint(10, 10)));
        QCOMPARE(bar.shownBar(), bar.bar("EDIT"));
        QVERIFY(bar.isVisible("EDIT:CTOJ"));
        bar.bar("EDIT")->hide();

        for (int kind : {0, 2}) { // lists, notebook: no menu
            host.kind = kind;
            QVERIFY(!commands.ContentMenuR(QPoint(10, 10)));
            QVERIFY(!bar.shownBar());
        }
        host.kind = 1; // an entry
        QVERIFY(!commands.ContentMenuR(QPoint(10, 10)));
        QCOMPARE(bar.shownBar(), bar.bar("EDIT"));
        // Both calls open the same "EDIT" bar with other entries visible: "EDIT:CTOJ" was there
        // after ContentMenu() and must be gone here, so visibility has to be set anew at each
        // opening.
        QVERIFY(bar.isVisible("EDIT:LANGDU"));
        QVERIFY(!bar.isVisible("EDIT:CTOJ"));
        bar.bar("EDIT")->hide();
        QVERIFY(!commands.ContentMenuL());
    }
};

// The class stands in a .cpp file and has Q_OBJECT, so the moc output is included after its
// definition; without it the meta-object code would be missing at link time.
YOMIRA_TEST(MiniWindowTest)
#include "tst_MiniWindow.moc"
