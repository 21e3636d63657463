#include "EditorFixture.h"
#include "EditorPlacement.h"
#include "dictfile/DictionaryFileLock.h"
#include "EditorProgram.h"
#include "EditorPanel.h"
#include "ErrorReasons.h"
#include "FifoWatch.h"
#include "HtmlEntryPage.h"
#include "PaneWaits.h"
#include "ShiftAltEscape.h"
#include "StartPanel.h"
#include "TestRegistry.h"
#include "TextTyping.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTcpServer>
#include <QToolButton>
#include <QWebEngineScript>

using namespace EditorFixture;

namespace {

// The editor program itself, with its real entry page, started with `arguments`.
struct RunningEditor
{
    FakeFileDialogs *dialogs;
    EditorProgram program;

    RunningEditor(const Installation &installation, const QStringList &arguments)
        : dialogs(new FakeFileDialogs)
        , program(installation.programFolder(), std::unique_ptr<FileDialogs>(dialogs))
    {
        program.start(arguments);
    }

    HtmlPane *pane() const { return program.window()->entryPane(); }
    // The commands have run and the page shows what they wrote.
    bool settle() const
    {
        return QTest::qWaitFor([this] { return !program.editor()->queue().isBusy() && pane()->isSynced(); }, 15000);
    }
    bool showsRecord(const QString &reading) const
    {
        return QTest::qWaitFor([&] { return settle() && pane()->fieldValue(QStringLiteral("T1")) == reading; }, 15000);
    }
    HtmlPane *preview() const { return program.window()->previewPane(); }
    bool choose(const QString &key) const
    {
        program.window()->commands()->action(key)->trigger();
        return QTest::qWaitFor([this] { return settle() && preview()->isSynced(); }, 15000);
    }
    // The window shown and active, for the mouse and the keyboard.
    bool activate() const
    {
        EditorWindow *window = program.window();
        QApplication::setActiveWindow(window);
        return QTest::qWaitForWindowActive(window, EventWaits::BoundMs);
    }
};

// Where the element `key` is shown on `pane`, in the pane's coordinates.
QPoint centreOf(HtmlPane *pane, const QString &key)
{
    pane->watchElement(key);
    if (!QTest::qWaitFor([&] { return pane->elementOffsets(key).has_value(); }, 10000))
        return QPoint(-1, -1);
    return pane->elementOffsets(key)->center();
}

QString selectedText(HtmlPane *pane)
{
    QString text;
    bool answered = false;
    pane->fetchSelectedText([&](const QString &selected) {
        text = selected;
        answered = true;
    });
    return QTest::qWaitFor([&] { return answered; }, EventWaits::BoundMs) ? text : QString();
}

QWidget *inputOf(HtmlPane *pane)
{
    return pane->focusProxy() ? pane->focusProxy() : pane;
}

// The value of a field as the page's document holds it, read by a script of the program.
QString documentValue(HtmlPane *pane, const QString &id)
{
    QString value;
    bool answered = false;
    pane->page()->runJavaScript(QStringLiteral("(function(){var e=document.getElementById('%1');"
                                               "return e ? e.value : '(none)';})()").arg(id),
                                QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
                                    value = v.toString();
                                    answered = true;
                                });
    return QTest::qWaitFor([&] { return answered; }, EventWaits::BoundMs) ? value : QStringLiteral("(no answer)");
}

// Keys that reach a widget, in order.
class KeyLog : public QObject
{
public:
    QList<int> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
};

} // namespace

// The editor on its real pages: what the user types reaches the record it was typed on,
// however fast the next command follows; the command line; the preview's frame and what it
// keeps from running; the context menus; a conversion in a field; Shift+Alt.
class EditorOnThePageTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    void commandLineWithBlanksOpensTheFile()
    {
        const QString path = m_installation.dictionary(QStringLiteral("my words.YOMIRA"),
                                                       {typed(QStringLiteral("ガム"), QStringLiteral("[1.1]口香糖"))});
        const QStringList pieces = path.split(QLatin1Char(' '));
        RunningEditor editor(m_installation, QStringList{QStringLiteral("yomiraedit")} + pieces);
        QVERIFY(editor.showsRecord(QStringLiteral("ガム")));
        QCOMPARE(editor.pane()->fieldValue(QStringLiteral("T5")), QStringLiteral("[1.1]口香糖"));
        QCOMPARE(editor.program.window()->statusPath(), path);
        QVERIFY(!editor.program.window()->isPanelShown(EditorWindow::Panel::Start));
    }

    // The page every record is shown on, missing or a FIFO in an installation: the editor
    // says so at its start instead of showing an empty window, and never waits on the FIFO.
    void entryPageThatIsNoFile_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("missing") << false;
        QTest::newRow("a FIFO") << true;
    }
    void entryPageThatIsNoFile()
    {
        QFETCH(bool, fifo);
        Installation installation;
        const QString page = installation.programFolder() + QStringLiteral("input.htm");
        QVERIFY(QFile::remove(page));
        if (fifo)
            QVERIFY(FifoWatch::putFifoAt(page));
        FifoWatch watch(page);
        RunningEditor editor(installation, QStringList{QStringLiteral("yomiraedit")});
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the editor waited on the FIFO");
        EditorWindow *window = editor.program.window();
        QVERIFY(window->isPanelShown(EditorWindow::Panel::Error));
        QCOMPARE(window->panel(EditorWindow::Panel::Error)->detail(), ErrorReasons::pageUnreadable(QStringLiteral("input.htm")));
    }

    void typingThenNextKeyInOneTurn()
    {
        QList<EntryRecord> records;
        for (int i = 0; i <= 10; ++i)
            records << typed(QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0')));
        const QString path = m_installation.dictionary(QStringLiteral("fast.YOMIRA"), records);
        RunningEditor editor(m_installation, {QStringLiteral("yomiraedit"), path});
        EditorWindow *window = editor.program.window();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window, EventWaits::BoundMs));
        QVERIFY(editor.showsRecord(QStringLiteral("r00")));

        for (int i = 0; i < 10; ++i) {
            editor.pane()->setFocus();
            editor.pane()->focusElement(QStringLiteral("T5"));
            QVERIFY(editor.settle());
            // Typed and followed by F11 before the event loop turns once.
            TypeText(editor.pane(), QStringLiteral("文%1").arg(i));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
            QVERIFY(editor.showsRecord(QStringLiteral("r%1").arg(i + 1, 2, 10, QLatin1Char('0'))));
        }
        const QList<EntryRecord> after = stored(path);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(after.at(i).jieshi, QStringLiteral("文%1").arg(i));
        QCOMPARE(after.at(10).jieshi, QString());
    }

    // The browser hands line breaks back changed (a one-line field drops them, a text area
    // makes CR LF into LF): a record only looked at is still not written, so moving through
    // a file made by hand, previewing and leaving changes no byte of it. A record typed on
    // is written as the page shows it.
    void untouchedRecordsKeepTheirBytes()
    {
        const QString path = handMadeDictionary(m_installation, QStringLiteral("by hand.YOMIRA"));
        QVERIFY(!path.isEmpty());
        const QByteArray before = DictionaryFixture::fileHash(path);
        {
            RunningEditor editor(m_installation, {QStringLiteral("yomiraedit"), path});
            QVERIFY(editor.showsRecord(QStringLiteral("aa")));
            QCOMPARE(editor.pane()->fieldValue(QStringLiteral("T5")), QStringLiteral("[1.1]一\n[1.2]二"));
            for (const char *key : {"MENU:DICT:下一条", "MENU:DICT:下一条", "MENU:DICT:下一条"})
                QVERIFY(editor.choose(QString::fromUtf8(key)));
            QCOMPARE(editor.pane()->fieldValue(QStringLiteral("T1")).size(), 65537); // the long reading
            for (const char *key : {"TOOLBAR:预览", "TOOLBAR:编辑", "MENU:DICT:下一条", "MENU:DICT:下一条",
                                    "MENU:DICT:上一条", "MENU:DICT:最前", "MENU:DICT:最后"})
                QVERIFY(editor.choose(QString::fromUtf8(key)));
            QCOMPARE(editor.program.window()->counterText(), QStringLiteral("5/5"));
            QVERIFY(!editor.program.window()->isPanelShown(EditorWindow::Panel::Error));
            editor.program.window()->close();
            QTRY_VERIFY(!editor.program.window()->isVisible());
        }
        QVERIFY(DictionaryFixture::fileHash(path) == before);

        RunningEditor editor(m_installation, {QStringLiteral("yomiraedit"), path});
        QVERIFY(editor.showsRecord(QStringLiteral("aa")));
        editor.pane()->setFocus();
        editor.pane()->focusElement(QStringLiteral("T4"));
        QVERIFY(editor.settle());
        TypeText(editor.pane(), QStringLiteral("名"));
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        const EntryRecord written = stored(path).first();
        QCOMPARE(written.cixing, QStringLiteral("名"));
        QCOMPARE(written.jieshi, QStringLiteral("[1.1]一\n[1.2]二"));
    }

    // What the page gives back for a record untouched comes from the page itself, also when
    // the record is shown before the page file has loaded (and the pane has stopped waiting).
    void untouchedIsAskedOfTheLoadedPage()
    {
        HtmlPane::setInstallationFolder(m_installation.root());
        HtmlPane pane;
        // A pane that stops waiting for a page still loading at once, and waits as long as
        // ever once the page is there.
        pane.setFieldReadDeadline(1);
        connect(&pane, &HtmlPane::documentComplete, &pane, [&pane] { pane.setFieldReadDeadline(60000); });
        HtmlEntryPage page(&pane);
        page.setDocumentWait(120000);
        QVERIFY(page.navigate(m_installation.programFolder() + QStringLiteral("input.htm")));
        EntryFields fields;
        fields.texts[0] = QStringLiteral("a\r\nb");
        fields.texts[4] = QStringLiteral("c\r\nd\re");
        std::optional<EntryFields> untouched;
        page.showRecordFields(fields, [&](const std::optional<EntryFields> &answer) { untouched = answer; });
        QTRY_VERIFY_WITH_TIMEOUT(untouched.has_value(), 120000);
        QCOMPARE(untouched->texts[0], QStringLiteral("ab"));
        QCOMPARE(untouched->texts[4], QStringLiteral("c\nd\ne"));
    }

    // An editor started on a file another editor holds says so beside that one, which sits
    // at the centre, rather than over it; an editor on a free file opens centred.
    void refusedEditorOpensBesideTheWorkingOne()
    {
        const QString path = twoRecordDictionary(m_installation, QStringLiteral("held.YOMIRA"));
        DictionaryFileLock held(path); // as the working editor holds it
        QVERIFY(held.isHeld());
        {
            RunningEditor refused(m_installation, {QStringLiteral("yomiraedit"), path});
            EditorWindow *window = refused.program.window();
            QTRY_VERIFY(window->isPanelShown(EditorWindow::Panel::Error));
            const QRect available = window->screen()->availableGeometry();
            QCOMPARE(window->frameGeometry().topLeft(),
                     EditorPlacement::besideCentred(window->frameGeometry().size(), available));
            QVERIFY(window->frameGeometry().topLeft()
                    != EditorPlacement::centred(window->frameGeometry().size(), available));
        }
        held.release();
        RunningEditor working(m_installation, {QStringLiteral("yomiraedit"), path});
        QVERIFY(working.showsRecord(QStringLiteral("b")));
        EditorWindow *window = working.program.window();
        QCOMPARE(window->frameGeometry().topLeft(),
                 EditorPlacement::centred(window->frameGeometry().size(), window->screen()->availableGeometry()));
    }

    // The preview is the dictionary program's entry page: the record in its entry frame, in
    // place of the page's own slot. Content that came with the record runs no script and
    // loads nothing from the network.
    void previewRunsAndLoadsNothingOfTheRecord()
    {
        QTcpServer server; // any web server: nothing may ever connect to it
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString web = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
        EntryRecord record = typed(QStringLiteral("ねこ"), QStringLiteral("[1.1]猫"));
        record.ziliao = QStringLiteral("<input id=out value=clean>"
                                       "<img src=x onerror=\"document.getElementById('out').value='onerror'\">"
                                       "<script>document.getElementById('out').value='script'</script>"
                                       "<img src=\"%1/picture.png\">")
                            .arg(web);
        const QString path = m_installation.dictionary(QStringLiteral("hostile.YOMIRA"), {record});
        RunningEditor editor(m_installation, {QStringLiteral("yomiraedit"), path});
        QVERIFY(editor.showsRecord(QStringLiteral("ねこ")));
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:预览")));
        QVERIFY(editor.preview()->isVisible());
        const QString body = editor.preview()->bodyHtml();
        QVERIFY2(body.startsWith(QStringLiteral("<div id=\"entry\">")), qPrintable(body));
        QVERIFY(!body.contains(QStringLiteral("[@TXT]")));
        QVERIFY(body.contains(QStringLiteral("|EDIT")));
        QVERIFY(body.contains(QStringLiteral("ねこ")));

        QVERIFY(PaneWaits::picturesSettled(editor.preview()));
        QCOMPARE(documentValue(editor.preview(), QStringLiteral("out")), QStringLiteral("clean"));
        QVERIFY(!server.hasPendingConnections() && !server.waitForNewConnection(100));
    }

    // Every record is previewed from its head, wherever the one before was scrolled to.
    void previewStartsAtTheHeadOfEachRecord()
    {
        const QString longText = QStringLiteral("长的补充。").repeated(400);
        EntryRecord first = typed(QStringLiteral("あ"));
        first.ziliao = longText;
        EntryRecord second = typed(QStringLiteral("い"));
        second.ziliao = longText;
        const QString path = m_installation.dictionary(QStringLiteral("long.YOMIRA"), {first, second});
        RunningEditor editor(m_installation, {QStringLiteral("yomiraedit"), path});
        QVERIFY(editor.showsRecord(QStringLiteral("あ")));
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:预览")));
        editor.preview()->setScrollTop(600);
        QTRY_VERIFY(editor.preview()->scrollTop() > 500);
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        QVERIFY(editor.preview()->bodyHtml().contains(QStringLiteral(">い<")));
        QTRY_COMPARE(editor.preview()->scrollTop(), 0);
    }

    // A right click on the entry page opens the Edit menu at the pointer, never the browser's
    // own; on the preview no menu opens at all.
    void rightClickOpensTheEditMenuOnTheEntryPageOnly()
    {
        const QString path = m_installation.dictionary(QStringLiteral("menus.YOMIRA"), {typed(QStringLiteral("ねこ"))});
        RunningEditor editor(m_installation, {QStringLiteral("yomiraedit"), path});
        QVERIFY(editor.activate());
        QVERIFY(editor.showsRecord(QStringLiteral("ねこ")));
        QMenu *editMenu = editor.program.window()->commands()->bar(QStringLiteral("MENU:EDIT"));
        for (const char *field : {"T5", "T10"}) {
            QTest::mouseClick(inputOf(editor.pane()), Qt::RightButton, {},
                              centreOf(editor.pane(), QString::fromUtf8(field)));
            QTRY_COMPARE(QApplication::activePopupWidget(), editMenu);
            editMenu->close();
        }

        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:预览")));
        QTest::mouseClick(inputOf(editor.preview()), Qt::RightButton, {}, QPoint(200, 150));
        QVERIFY(PaneWaits::inputHandled(editor.preview()));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // The selection inside a field is replaced by its converted text, which stays on the
    // clipboard.
    void conversionReplacesTheSelectionInItsField()
    {
        const QString path = m_installation.dictionary(QStringLiteral("forms.YOMIRA"),
                                                       {typed(QStringLiteral("としょかん"), QStringLiteral("去发图书馆"))});
        RunningEditor editor(m_installation, {QStringLiteral("yomiraedit"), path});
        QVERIFY(editor.activate());
        QVERIFY(editor.showsRecord(QStringLiteral("としょかん")));
        editor.pane()->setFocus();
        editor.pane()->focusElement(QStringLiteral("T5"));
        QVERIFY(editor.settle());
        QWidget *input = QApplication::focusWidget();
        QTest::keyClick(input, Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(input, Qt::Key_Left, Qt::ShiftModifier);

        QVERIFY(QTest::qWaitFor([&] { return selectedText(editor.pane()) == QStringLiteral("发图书馆"); }, 10000));
        QVERIFY(editor.choose(QStringLiteral("MENU:EDIT:转换为日文汉字")));
        QTRY_COMPARE(documentValue(editor.pane(), QStringLiteral("T5")), QStringLiteral("去発図書館"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("発図書館"));
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条"))); // written back
        QCOMPARE(stored(path).first().jieshi, QStringLiteral("去発図書館"));
    }

    // The delete panel raised by F3 while the user types on the page, answered by keys: it
    // takes the keyboard off the page (keys typed then change no field), and gives it back
    // to the page when it goes.
    void deletePanelTakesTheKeyboardOffThePage()
    {
        const QString path = m_installation.dictionary(QStringLiteral("keys.YOMIRA"), {typed(QStringLiteral("a")),
                                                       typed(QStringLiteral("b")), typed(QStringLiteral("c"))});
        RunningEditor editor(m_installation, {QStringLiteral("yomiraedit"), path});
        EditorWindow *window = editor.program.window();
        QVERIFY(editor.activate());
        QVERIFY(editor.showsRecord(QStringLiteral("a")));
        const auto onThePage = [&] {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == editor.pane() || editor.pane()->isAncestorOf(focus));
        };
        editor.pane()->setFocus();
        editor.pane()->focusElement(QStringLiteral("T5"));
        QVERIFY(editor.settle());
        QVERIFY(onThePage());
        EditorPanel *panel = window->panel(EditorWindow::Panel::Delete);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QVERIFY(editor.settle());
        QTRY_VERIFY(panel->button(1)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X); // lands on no field
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(editor.settle());
        QVERIFY(!window->isPanelShown(EditorWindow::Panel::Delete));
        QTRY_VERIFY(onThePage());
        QCOMPARE(editor.pane()->fieldValue(QStringLiteral("T5")), QString());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QVERIFY(editor.settle());
        QTRY_VERIFY(panel->button(1)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(editor.showsRecord(QStringLiteral("b")));
        QCOMPARE(stored(path).size(), 2);
        QTRY_VERIFY(onThePage());
    }

    void shiftAltSendsOneEscape_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("escape");
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("Alt while Shift is held") << int(Qt::Key_Alt) << shift << true;
        QTest::newRow("Shift while Alt is held") << int(Qt::Key_Shift) << alt << true;
        QTest::newRow("a key while both are held") << int(Qt::Key_A) << (shift | alt) << true;
        QTest::newRow("Ctrl held too") << int(Qt::Key_A) << (shift | alt | int(Qt::ControlModifier)) << false;
        QTest::newRow("Shift alone") << int(Qt::Key_A) << shift << false;
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << 0 << false;
    }
    void shiftAltSendsOneEscape()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, escape);
        EditorWindow window(m_installation.programFolder());
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window, EventWaits::BoundMs));
        QWidget *focus = window.startPanel()->newButton();
        focus->setFocus();
        KeyLog log;
        focus->installEventFilter(&log);
        // Sent as the system sends it: one press, the modifiers held with it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(focus, &release);
        // A press that counts starts the delay at once; the Escape follows when it runs out.
        const auto *shiftAlt = window.findChild<ShiftAltEscape *>();
        QVERIFY(shiftAlt);
        if (escape)
            QTRY_COMPARE_WITH_TIMEOUT(log.keys.count(Qt::Key_Escape), 1, 10000);
        QVERIFY(!shiftAlt->isPending()); // no further Escape on its way
        QCoreApplication::processEvents();
        QCOMPARE(log.keys.count(Qt::Key_Escape), escape ? 1 : 0);
    }
};

YOMIRA_TEST(EditorOnThePageTest)
#include "tst_EditorOnThePage.moc"
