/*
 * Drives one running dictionary program with key presses sent to its panes. A test brings the
 * window to a known page with showEntry() or showResultsFor(), puts the page's focus on an element
 * with mark(), sends a key with press(), and then polls page text, history and signal spies for
 * the outcome. Focus and element positions are read by scripts whose answers arrive later, so
 * answerOf() waits for them. The program is started once in initTestCase(), and its history and
 * notebook carry over from test to test, so the checks compare with values taken just before the
 * key.
 */
#include "CommandBar.h"
#include "CommandWindow.h"
#include "DictionaryProgram.h"
#include "FakeSpeech.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "MiniWindow.h"
#include "PaneWaits.h"
#include "ShippedInstallation.h"
#include "TestRegistry.h"
#include "notebook/Notebook.h"
#include "pages/PageFrame.h"

#include <QCursor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineScript>

// The dictionary program from the keyboard alone: Enter or Space on the marked link of any
// pane does what a click on it does, and only Enter where no link is marked searches; a menu
// opened from the keyboard opens at its button.
class DictionaryKeysTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Not owned: initTestCase() hands the object over to m_program, so this pointer is good only
    // while the program keeps it.
    FakeSpeech *m_speech = nullptr;
    // Declared after m_root, so it is destroyed first and the program is gone before its folder is
    // removed.
    std::unique_ptr<DictionaryProgram> m_program;
    MainWindow *m_window = nullptr;

    // Runs `script` in `pane`'s page and returns its value as text, so a boolean comes back as
    // "true" or "false". When no answer arrives within the bound, the result is the text "<no
    // answer>".
    static QString answerOf(HtmlPane *pane, const QString &script)
    {
        QString text = QStringLiteral("<no answer>");
        bool answered = false;
        // The application world sees the page's elements but not the page's own script variables.
        pane->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
            text = value.toString();
            answered = true;
        });
        PaneWaits::until([&] { return answered; }, EventWaits::BoundMs);
        return text;
    }

    // Turns `text` into a string literal for a script, with quotes and backslashes escaped;
    // selectors such as a[href="|MENU"] hold quotes themselves.
    static QString quoted(const QString &text)
    {
        // The text is wrapped in an array because a JSON document holds an array or an object at
        // its top. #T1 becomes ["#T1"], and cutting one character off each end leaves "#T1" with
        // its quotes.
        return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }

    // Gives the keyboard's focus to the first element of `pane`'s page that `selector` finds,
    // as Tab would reach it.
    static bool mark(HtmlPane *pane, const QString &selector)
    {
        pane->setFocus();
        // A page still being written could lose the focus again or lack the element, so the script
        // waits until the pane is in step.
        if (!PaneWaits::until([pane] { return pane->isSynced(); }, EventWaits::BoundMs))
            return false;
        // The focus is read back: a selector that finds nothing, or an element that cannot take
        // the focus, gives false instead of a later key press that goes astray.
        return answerOf(pane, QStringLiteral("(function () { var e = document.querySelector(%1); if (e) e.focus();"
                                             " return e !== null && document.activeElement === e; })()")
                                  .arg(quoted(selector)))
            == QLatin1String("true");
    }

    // The place of that element on the screen.
    static QRect placeOf(HtmlPane *pane, const QString &selector)
    {
        const QStringList box = answerOf(pane, QStringLiteral("(function () { var r = document.querySelector(%1)"
                                                              ".getBoundingClientRect(); return [r.left, r.top,"
                                                              " r.width, r.height].map(Math.round).join(' '); })()")
                                                   .arg(quoted(selector)))
                                    .split(QLatin1Char(' '));
        // A failed script does not give four numbers; "<no answer>", for one, splits into two
        // parts. The null rectangle returned then fails the caller's isValid() check.
        if (box.size() != 4)
            return QRect();
        return QRect(pane->mapToGlobal(QPoint(box[0].toInt(), box[1].toInt())), QSize(box[2].toInt(), box[3].toInt()));
    }

    // A key typed into the pane, as the keyboard types it; true once the page has handled it.
    static bool press(HtmlPane *pane, int key)
    {
        // The key goes to the focus proxy, the widget inside the pane that takes the input for the
        // page.
        QTest::keyClick(pane->focusProxy(), Qt::Key(key));
        return PaneWaits::inputHandled(pane);
    }

    // Opens the entry `key`, written as reading%written form, e.g. たべる%食べる, and returns once both
    // the header's pane and the main pane are in step, so that links in either can be marked.
    void showEntry(const QString &key)
    {
        QString link = QStringLiteral("|RIHAN-") + key;
        m_program->RunLinkCommand(link);
        QTRY_COMPARE(m_program->frame()->pageKind(), int(PageFrame::PageKindEntry));
        QTRY_VERIFY(m_window->framePane()->isSynced() && m_window->mainPane()->isSynced());
    }

    // Searches `word` without a key press. The wait is for one more history step, because the page
    // before may itself be a result list and its text would prove nothing.
    void showResultsFor(const QString &word)
    {
        m_window->toolbarPane()->setFieldValue(QStringLiteral("T1"), word);
        const int steps = m_program->frame()->historyCount();
        m_program->searchTypedText();
        QTRY_COMPARE(m_program->frame()->historyCount(), steps + 1);
        QVERIFY(m_window->mainBody().contains(QStringLiteral("检索结果")));
        QTRY_VERIFY(m_window->mainPane()->isSynced());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(ShippedInstallation::copyTo(m_root.path()));
        auto speech = std::make_unique<FakeSpeech>();
        // Taken before the move below, which leaves `speech` empty.
        m_speech = speech.get();
        m_program = std::make_unique<DictionaryProgram>(m_root.path(), std::move(speech));
        QVERIFY2(m_program->start(), qPrintable(m_program->error()));
        m_window = m_program->window();
        // No quick match shows an entry of its own while a test types and waits.
        m_window->setQuickMatchRunning(false);
    }

    void aMarkedResultLinkOpensItsEntry_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void aMarkedResultLinkOpensItsEntry()
    {
        QFETCH(int, key);
        showResultsFor(QStringLiteral("食べる"));
        // The results page is the newest step here, so its position is also the length of the
        // history. With the results at step 2, opening the entry must leave exactly 3 steps.
        const int results = m_program->frame()->historyPos();
        // The spies start after the search that sets up the page, so they count only what the key
        // causes.
        QSignalSpy searches(m_window, &MainWindow::enterPressed);
        QSignalSpy refocused(m_window, &MainWindow::searchBoxSelected);
        QVERIFY(mark(m_window->mainPane(), QStringLiteral("a[href*=\"RIHAN-たべる\"]")));
        QVERIFY(press(m_window->mainPane(), key));
        QTRY_COMPARE(m_program->frame()->pageKind(), int(PageFrame::PageKindEntry));
        QVERIFY(m_window->mainBody().contains(QStringLiteral("吃")));
        QCOMPARE(m_program->frame()->historyCount(), results + 1);
        // The link used up the Enter; it did not reach the search as well.
        QCOMPARE(searches.count(), 0);
        // As after a click, the keys go back to the search box.
        QTRY_VERIFY(refocused.count() > 0);
    }

    // The header bar's links: reading aloud and the kana pad.
    void aMarkedHeaderLinkDoesWhatItSays()
    {
        showEntry(QStringLiteral("たべる%食べる"));
        const int steps = m_program->frame()->historyCount();
        QSignalSpy searches(m_window, &MainWindow::enterPressed);
        // The fake engine is shared by the tests, so anything spoken earlier is dropped first.
        m_speech->spoken.clear();

        QVERIFY(mark(m_window->framePane(), QStringLiteral("#headerbar a[href$=\"|LANGDU\"]")));
        QVERIFY(press(m_window->framePane(), Qt::Key_Return));
        QTRY_VERIFY(!m_speech->spoken.isEmpty());
        const QString spoken = m_speech->spoken.join(QLatin1Char('|'));
        QVERIFY2(spoken.contains(QStringLiteral("食べる")), qPrintable(spoken));

        QVERIFY(mark(m_window->framePane(), QStringLiteral("a[href$=\"|LMENUA\"]")));
        QVERIFY(press(m_window->framePane(), Qt::Key_Return));
        QTRY_VERIFY(m_window->indexBody().contains(QStringLiteral("kanapad")));

        // Neither reading aloud nor the kana pad leaves the entry or adds a history step.
        QCOMPARE(m_program->frame()->pageKind(), int(PageFrame::PageKindEntry));
        QCOMPARE(m_program->frame()->historyCount(), steps);
        QCOMPARE(searches.count(), 0);
    }

    // The header bar is written anew for every entry it shows: Enter on its 下一词, pressed
    // again and again, steps on entry by entry and never searches instead.
    void aHeaderLinkFollowsAgainAfterTheHeaderChanged()
    {
        showEntry(QStringLiteral("たべる%食べる"));
        QSignalSpy searches(m_window, &MainWindow::enterPressed);
        QStringList shown{m_window->mainBody()};
        QVERIFY(mark(m_window->framePane(), QStringLiteral("#headerbar a[href$=\"|XIAYICI\"]")));
        // The link is marked once, before the loop. The second Enter therefore works only if the
        // focus survives the rewriting of the header.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(press(m_window->framePane(), Qt::Key_Return));
            QTRY_VERIFY(m_window->mainBody() != shown.last());
            QTRY_VERIFY(m_window->framePane()->isSynced() && m_window->mainPane()->isSynced());
            shown.append(m_window->mainBody());
            QCOMPARE(m_program->frame()->pageKind(), int(PageFrame::PageKindEntry));
        }
        QCOMPARE(searches.count(), 0);
        // Three different pages are required: comparing neighbours alone would let a step forward
        // and back again pass.
        QCOMPARE(shown.size(), int(QSet<QString>(shown.begin(), shown.end()).size()));
    }

    // The question "加入生词本" asked from the keyboard is answered from it: 确定 adds the
    // entry, 取消 goes back to it.
    void theNotebookQuestionIsAnsweredFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("added");
        const QString ok = QStringLiteral(".actions a.primary");
        const QString cancel = QStringLiteral(".actions a:not(.primary)");
        // Each row takes an entry of its own, since the notebook keeps what earlier rows added and
        // the test requires that its entry is not there yet.
        QTest::newRow("Enter on 确定") << "のむ%飲む" << ok << int(Qt::Key_Return) << true;
        QTest::newRow("Space on 确定") << "みる%見る" << ok << int(Qt::Key_Space) << true;
        QTest::newRow("Enter on 取消") << "いく%行く" << cancel << int(Qt::Key_Return) << false;
    }
    void theNotebookQuestionIsAnsweredFromTheKeyboard()
    {
        QFETCH(QString, entry);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(bool, added);
        // A second view of the program's own notebook database, used here only to look up keys
        // such as のむ%飲む|RH.
        Notebook notebook(*m_window, *m_program->frame(), *m_program->search(), m_program->databases().notebook());
        const QString notebookKey = entry + QStringLiteral("|RH");
        QVERIFY(!notebook.contains(notebookKey));
        showEntry(entry);
        const QString shown = m_window->mainBody();
        QSignalSpy searches(m_window, &MainWindow::enterPressed);

        QVERIFY(mark(m_window->framePane(), QStringLiteral("#headerbar a[href*=\"TIANJIASHENGCI\"]")));
        QVERIFY(press(m_window->framePane(), Qt::Key_Return));
        QTRY_VERIFY(m_window->mainBody().contains(QStringLiteral("确定")));
        // Created once the question is up, so that signals from opening it are not taken for the
        // answer's.
        QSignalSpy refocused(m_window, &MainWindow::searchBoxSelected);
        QVERIFY(mark(m_window->mainPane(), button));
        QVERIFY(press(m_window->mainPane(), key));
        QTRY_VERIFY(refocused.count() > 0);
        if (added) {
            QTRY_VERIFY(notebook.contains(notebookKey));
        } else {
            QTRY_COMPARE(m_window->mainBody(), shown);
            QVERIFY(!notebook.contains(notebookKey));
        }
        QCOMPARE(searches.count(), 0);
    }

    // Where no link is marked, Enter searches the search box's text, once.
    void enterWhereNoLinkIsMarkedSearches_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("focus"); // a selector; empty: nothing marked on the page
        QTest::newRow("in the search box") << "toolbar" << "#T1";
        QTest::newRow("on the index page") << "index" << "";
        QTest::newRow("on the main page") << "main" << "";
    }
    void enterWhereNoLinkIsMarkedSearches()
    {
        QFETCH(QString, pane);
        QFETCH(QString, focus);
        HtmlPane *target = pane == QLatin1String("toolbar") ? m_window->toolbarPane()
            : pane == QLatin1String("index")                ? m_window->indexPane()
                                                            : m_window->mainPane();
        // The page shown is for another word than the one in the search box, so the results
        // checked below must come from the box's text.
        showEntry(QStringLiteral("のむ%飲む"));
        m_window->toolbarPane()->setFieldValue(QStringLiteral("T1"), QStringLiteral("見る"));
        const int steps = m_program->frame()->historyCount();
        QSignalSpy searches(m_window, &MainWindow::enterPressed);
        if (focus.isEmpty()) {
            target->setFocus();
            // The closing "true" gives the script a known answer whether or not anything had the
            // focus.
            QVERIFY(answerOf(target, QStringLiteral("document.activeElement && document.activeElement.blur(); true"))
                    == QLatin1String("true"));
        } else {
            QVERIFY(mark(target, focus));
        }
        QVERIFY(press(target, Qt::Key_Return));
        QTRY_COMPARE(m_program->frame()->historyCount(), steps + 1);
        QVERIFY(m_window->mainBody().contains(QStringLiteral("检索结果")));
        QVERIFY(m_window->mainBody().contains(QStringLiteral("RIHAN-みる")));
        // Checked after the results are in: one Enter must not be reported by both the page and
        // the window.
        QCOMPARE(searches.count(), 1);
    }

    // The menus of the tool strip's buttons, opened from the keyboard, open at the button
    // and not at the mouse pointer, wherever it is.
    void aMenuOpenedFromTheKeyboardOpensAtItsButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("menu");
        QTest::newRow("菜单") << "a[href=\"|MENU\"]" << "MAIN";
        QTest::newRow("检索方式") << "a[href=\"|JSB\"]" << "JIANSUO";
    }
    void aMenuOpenedFromTheKeyboardOpensAtItsButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, menu);
        CommandBar &bar = m_program->commandWindow()->commandBar();
        // The pointer is parked away from the tool strip, so a menu opened at the pointer would
        // miss the button by far more than the tolerance below.
        QCursor::setPos(m_window->mapToGlobal(QPoint(600, 500)));
        HtmlPane *toolbar = m_window->toolbarPane();
        QVERIFY(mark(toolbar, button));
        const QRect place = placeOf(toolbar, button);
        QVERIFY(place.isValid());

        QSignalSpy refocused(m_window, &MainWindow::searchBoxSelected);
        QVERIFY(press(toolbar, Qt::Key_Return));
        QTRY_VERIFY(bar.shownBar());
        QMenu *shown = bar.shownBar();
        QCOMPARE(shown, bar.bar(menu));
        // The position is read while the menu is open and judged only after it is hidden, so a
        // wrong position leaves no open menu behind for the next row.
        const QPoint at = shown->geometry().topLeft();
        shown->hide();
        QTRY_VERIFY(refocused.count() > 0);
        // QRect::bottom() is the last row inside the rectangle: a button at y 10 with height 24
        // has bottom() 33, and the menu belongs at 34. The allowance of 2, summed over both
        // directions, covers the rounding in placeOf().
        QVERIFY2((at - QPoint(place.left(), place.bottom() + 1)).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("menu at %1,%2, button at %3,%4 %5x%6")
                                .arg(at.x()).arg(at.y()).arg(place.x()).arg(place.y())
                                .arg(place.width()).arg(place.height())));
    }
};

YOMIRA_TEST(DictionaryKeysTest)
#include "tst_DictionaryKeys.moc"
