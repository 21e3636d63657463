#include "EditorFixture.h"
#include "EditorProgram.h"
#include "HtmlEntryPage.h"
#include "ShiftAltEscape.h"
#include "StartPanel.h"
#include "TestRegistry.h"
#include "TextTyping.h"

#include <QKeyEvent>
#include <QToolButton>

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
};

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

// The editor on its real entry page: what the user types reaches the record it was typed
// on, however fast the next command follows; the command line; Shift+Alt.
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

    void typingThenNextKeyInOneTurn()
    {
        QList<EntryRecord> records;
        for (int i = 0; i <= 10; ++i)
            records << typed(QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0')));
        const QString path = m_installation.dictionary(QStringLiteral("fast.YOMIRA"), records);
        RunningEditor editor(m_installation, {QStringLiteral("yomiraedit"), path});
        EditorWindow *window = editor.program.window();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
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
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget *focus = window.startPanel()->newButton();
        focus->setFocus();
        KeyLog log;
        focus->installEventFilter(&log);
        // Sent as the system sends it: one press, the modifiers held with it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(focus, &release);
        QTest::qWait(ShiftAltEscape::DelayMs * 3);
        QCOMPARE(log.keys.count(Qt::Key_Escape), escape ? 1 : 0);
    }
};

YOMIRA_TEST(EditorOnThePageTest)
#include "tst_EditorOnThePage.moc"
