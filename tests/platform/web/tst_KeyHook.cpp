/*
 * Checks that the key hook keeps F5 from windows and web panes while it is installed, and lets
 * other keys through. The hook belongs to the whole program and not to a window, so the tests
 * share it and each must start without it. One test covers installing and removing, one sends keys
 * to a plain window that records them, and one sends them to a pane whose content would change on
 * a reload.
 */
#include "KeyHook.h"
#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A window with a field that records its keys and an F5 shortcut.
class RecordingWindow : public QWidget
{
public:
    class Field : public QLineEdit
    {
    public:
        QList<int> keys;

    protected:
        void keyPressEvent(QKeyEvent *event) override
        {
            keys << event->key();
            QLineEdit::keyPressEvent(event);
        }
    };

    // Created without a parent; adding it to the layout hands it to the window, which then deletes
    // it.
    Field *field = new Field;
    QAction *reload = new QAction(this);
    int reloads = 0;

    RecordingWindow()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(field);
        reload->setShortcut(QKeySequence(Qt::Key_F5));
        // An action's shortcut works only once the action is added to a widget.
        addAction(reload);
        QObject::connect(reload, &QAction::triggered, [this] { ++reloads; });
    }
};

} // namespace

class KeyHookTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, even a failed one. A hook
    // left over from an F5 row would otherwise break "F5 without the hook".
    void cleanup() { RemoveKeyHook(); }

    void installAndRemove()
    {
        QVERIFY(!KeyHookInstalled());
        QVERIFY(InstallKeyHook());
        QVERIFY(KeyHookInstalled());
        // False means that nothing new was installed, not that the hook is missing.
        QVERIFY(!InstallKeyHook()); // a second window leaves the hook as it is
        QVERIFY(KeyHookInstalled());
        RemoveKeyHook();
        QVERIFY(!KeyHookInstalled());
        // Removing twice must do no harm, since cleanup() removes the hook again after this test.
        RemoveKeyHook();
        QVERIFY(!KeyHookInstalled());
    }

    void reloadKeyIsSwallowed_data()
    {
        QTest::addColumn<bool>("hooked");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("arrives");
        QTest::newRow("F5") << true << int(Qt::Key_F5) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Shift+F5") << true << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+F5") << true << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("F4 passes") << true << int(Qt::Key_F4) << Qt::KeyboardModifiers() << true;
        // Shows that F5 does arrive when nothing stops it, so the silence in the hooked rows is
        // the hook's doing.
        QTest::newRow("F5 without the hook") << false << int(Qt::Key_F5) << Qt::KeyboardModifiers() << true;
    }

    void reloadKeyIsSwallowed()
    {
        QFETCH(bool, hooked);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, arrives);
        RecordingWindow window;
        window.show();
        window.activateWindow();
        // Window shortcuts fire only in the active window, so a key sent earlier could get lost
        // without any hook.
        QVERIFY(QTest::qWaitForWindowActive(&window, EventWaits::BoundMs));
        window.field->setFocus();
        if (hooked)
            InstallKeyHook();
        // Plain F5 matches the shortcut and would count in reloads, while F4 and Shift+F5 match
        // none and would show in the field's keys.
        QTest::keyClick(window.field, Qt::Key(key), modifiers);
        // The key reaches the window either as a typed key or as its shortcut.
        QCOMPARE(window.field->keys.contains(key) || window.reloads > 0, arrives);
    }

    void paneIsNotReloaded()
    {
        auto pane = m_fixture.openPane(m_fixture.writePage(QStringLiteral("keys.htm"), QStringLiteral("loaded")));
        QVERIFY(pane);
        // The file on disk says "loaded", so a reload would bring that text back and the last
        // comparison would notice.
        pane->setBodyHtml(QStringLiteral("shown by the program"));
        QVERIFY(PaneFixture::sync(pane.get()));
        // The browser's reload, on F5 as in a browser window.
        QAction *reload = pane->pageAction(QWebEnginePage::Reload);
        reload->setShortcut(QKeySequence(Qt::Key_F5));
        pane->addAction(reload);
        pane->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pane.get(), EventWaits::BoundMs));
        InstallKeyHook();
        pane->setFocus();
        QSignalSpy started(pane.get(), &QWebEngineView::loadStarted);
        QSignalSpy refused(pane.get(), &HtmlPane::navigationRefused);
        QTest::keyClick(PaneFixture::input(pane.get()), Qt::Key_F5);
        QTest::keyClick(PaneFixture::input(pane.get()), Qt::Key_F5, Qt::ControlModifier);
        // A reload would start only some time after the key, so counting at once could give zero
        // even without the hook.
        QVERIFY(PaneWaits::inputHandled(pane.get()));
        QCOMPARE(started.count(), 0);
        QCOMPARE(refused.count(), 0);
        QString visible;
        // The answer comes through a callback, possibly later, so the comparison below keeps
        // trying until the text is there.
        pane->fetchVisibleText([&](const QString &text) { visible = text; });
        QTRY_COMPARE(visible, QStringLiteral("shown by the program"));
    }
};

YOMIRA_TEST(KeyHookTest)
#include "tst_KeyHook.moc"
