/*
 * Checks that an event in a web pane calls a method of a program object by that method's name. Two
 * tests drive a bare clsForward against a Window that logs its calls; the others bind events on an
 * HtmlPane and send mouse input to its input widget, so the call travels from the page back to the
 * Window. Those share one pane, so the document one test leaves is what the next starts from. The
 * context menu tests also follow the method's return value, which decides whether the browser
 * opens its own menu.
 */
#include "PaneFixture.h"
#include "TestRegistry.h"
#include "clsForward.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

namespace {

// Stands for a program window with the public methods that page events call by name.
class Window : public QObject
{
    Q_OBJECT
public:
    // What ContentMenu returns: false keeps the browser's menu away, true lets it open.
    bool menuVerdict = false;
    // Method names in call order, so one comparison shows which methods ran, how often and in what
    // order.
    QStringList calls;

public Q_SLOTS:
    bool ContentMenu()
    {
        // Logged before the wait, so a test can see the call while the method is still inside its
        // loop.
        calls << QStringLiteral("ContentMenu");
        // The real method pops up a menu and waits in its own event loop.
        QEventLoop loop;
        // Has to be set before exec(), which returns only once quit comes, here after 50 ms.
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        return menuVerdict;
    }
    bool ContentMenu2()
    {
        calls << QStringLiteral("ContentMenu2");
        return false;
    }
    void Some_Procedure() { calls << QStringLiteral("Some_Procedure"); }
    void Some_Procedure2() { calls << QStringLiteral("Some_Procedure2"); }
    // Takes an argument the forwarder has no value for; the call by name is expected to fail and
    // log nothing.
    void withArgument(int) { calls << QStringLiteral("withArgument"); }

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    // Qt's meta-object lists private slots too, so finding the name is not enough for a call to be
    // allowed.
    void privateSlot() { calls << QStringLiteral("privateSlot"); }
};

QMenu *openBrowserMenu()
{
    // Null both when no popup is open and when the active popup is no QMenu.
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

class PageEventForwarderTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;
    // Declared after m_fixture and so destroyed before it.
    std::unique_ptr<HtmlPane> m_pane;

    void closeMenus()
    {
        // Asks again after each close, since closing one menu can leave another as the active
        // popup.
        while (QMenu *menu = openBrowserMenu())
            menu->close();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_pane = m_fixture.openPane(m_fixture.writePage(
            QStringLiteral("events.htm"),
            QStringLiteral("<p style=\"margin:30px\"><input id=\"T1\" value=\"x\"></p><p id=\"away\">away</p>")));
        QVERIFY(m_pane);
    }

    void forwarderCallsByName_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QStringList>("calls");
        // A returned false arrives as a valid QVariant; the next row, a method without a result,
        // gives an invalid one.
        QTest::newRow("Boolean result") << QStringLiteral("ContentMenu2") << true << QVariant(false)
                                        << QStringList{QStringLiteral("ContentMenu2")};
        QTest::newRow("no result") << QStringLiteral("Some_Procedure") << true << QVariant()
                                   << QStringList{QStringLiteral("Some_Procedure")};
        QTest::newRow("name the target lacks") << QStringLiteral("Missing") << false << QVariant() << QStringList();
        QTest::newRow("method with an argument") << QStringLiteral("withArgument") << false << QVariant()
                                                 << QStringList();
        QTest::newRow("private slot") << QStringLiteral("privateSlot") << false << QVariant() << QStringList();
        QTest::newRow("signal") << QStringLiteral("changed") << false << QVariant() << QStringList();
    }

    void forwarderCallsByName()
    {
        QFETCH(QString, method);
        QFETCH(bool, ok);
        QFETCH(QVariant, result);
        QFETCH(QStringList, calls);
        Window window;
        clsForward forwarder;
        forwarder.Set_Destination(&window, method);
        QVERIFY(forwarder.ForwarderArmed());
        // Starts as the opposite of the expected value, so a forwarder that never writes the flag
        // fails in either case.
        bool called = !ok;
        QCOMPARE(forwarder.My_Default_Method(&called), result);
        QCOMPARE(called, ok);
        QCOMPARE(window.calls, calls);
    }

    void unarmedOrOrphanedForwarder()
    {
        clsForward unarmed;
        bool ok = false;
        QVERIFY(!unarmed.ForwarderArmed());
        QVERIFY(!unarmed.My_Default_Method(&ok).isValid());
        // Having nothing to call counts as success, though the result is invalid; ok began as
        // false, so the forwarder must have set it.
        QVERIFY(ok);

        auto window = std::make_unique<Window>();
        clsForward forwarder;
        forwarder.Set_Destination(window.get(), QStringLiteral("Some_Procedure"));
        forwarder.Set_Destination(window.get(), QStringLiteral("Some_Procedure2")); // re-aimed
        forwarder.My_Default_Method(&ok);
        QCOMPARE(window->calls, QStringList{QStringLiteral("Some_Procedure2")});
        // Deletes the target while the forwarder is still aimed at it: the next call must report
        // false, unlike the unarmed forwarder, which reports true.
        window.reset();
        forwarder.My_Default_Method(&ok);
        QVERIFY(!ok);
    }

    void contextMenuVerdict_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("verdict");
        QTest::addColumn<bool>("browserMenu");
        QTest::newRow("method returns False") << true << false << false;
        QTest::newRow("method returns True") << true << true << true;
        // The verdict plays no part here, as ContentMenu is not bound.
        QTest::newRow("no binding") << false << false << true;
    }

    void contextMenuVerdict()
    {
        QFETCH(bool, bound);
        QFETCH(bool, verdict);
        QFETCH(bool, browserMenu);
        QVERIFY(m_pane->navigate(m_fixture.folder() + QStringLiteral("/events.htm")));
        // The spy is made after navigate(), so this relies on documentComplete coming from the
        // event loop and not from within navigate().
        QVERIFY(QSignalSpy(m_pane.get(), &HtmlPane::documentComplete).wait(10000));
        Window window;
        window.menuVerdict = verdict;
        if (bound)
            m_pane->bindPageEvent(QString(), HtmlPane::ContextMenu, &window, QStringLiteral("ContentMenu"));
        // The clicks go straight to the input widget, so the binding has to have reached the page
        // first.
        QVERIFY(PaneFixture::sync(m_pane.get()));

        // Right clicks on the field and on the empty page below the content alike.
        for (const QPoint &point : {PaneFixture::centreOf(m_pane.get(), QStringLiteral("T1")), QPoint(200, 280)}) {
            window.calls.clear();
            QTest::mouseClick(PaneFixture::input(m_pane.get()), Qt::RightButton, {}, point);
            // The call is logged while ContentMenu still waits, so passing here does not yet mean
            // that the verdict was given.
            if (bound)
                QTRY_COMPARE(window.calls, QStringList{QStringLiteral("ContentMenu")});
            if (browserMenu) {
                QTRY_VERIFY(openBrowserMenu());
            } else {
                // A menu that should stay away cannot be polled for: the click must be fully
                // handled before one look counts.
                QVERIFY(PaneWaits::inputHandled(m_pane.get()));
                QVERIFY(!openBrowserMenu());
            }
            // A menu left open would be taken for the second click's.
            closeMenus();
        }
    }

    void rebindingReplacesTheForwarder()
    {
        Window window;
        m_pane->bindPageEvent(QString(), HtmlPane::ContextMenu, &window, QStringLiteral("ContentMenu"));
        m_pane->bindPageEvent(QString(), HtmlPane::ContextMenu, &window, QStringLiteral("ContentMenu2"));
        QVERIFY(PaneFixture::sync(m_pane.get()));
        QTest::mouseClick(PaneFixture::input(m_pane.get()), Qt::RightButton, {}, QPoint(200, 280));
        // Were the first binding still alive, ContentMenu would be in the list as well.
        QTRY_COMPARE(window.calls, QStringList{QStringLiteral("ContentMenu2")});
        QVERIFY(PaneWaits::inputHandled(m_pane.get()));
        QVERIFY(!openBrowserMenu());
        closeMenus();
    }

    void mouseOverAndOut()
    {
        Window window;
        m_pane->setBodyHtml(QStringLiteral("<p style=\"margin:30px\"><input id=\"T1\" value=\"x\"></p>"
                                           "<p id=\"away\" style=\"margin:60px\">away</p>"));
        // Bound after the body is set, because a new body drops the bindings of the old one's
        // elements.
        m_pane->bindPageEvent(QStringLiteral("T1"), HtmlPane::MouseOver, &window, QStringLiteral("Some_Procedure2"));
        m_pane->bindPageEvent(QStringLiteral("T1"), HtmlPane::MouseOut, &window, QStringLiteral("Some_Procedure"));
        QVERIFY(PaneFixture::sync(m_pane.get()));
        const QPoint field = PaneFixture::centreOf(m_pane.get(), QStringLiteral("T1"));
        const QPoint away = PaneFixture::centreOf(m_pane.get(), QStringLiteral("away"));
        QWidget *input = PaneFixture::input(m_pane.get());

        // Starts outside the field, so that the next move enters it.
        QTest::mouseMove(input, away);
        QTest::mouseMove(input, field);
        QTRY_COMPARE(window.calls, QStringList{QStringLiteral("Some_Procedure2")});
        QTest::mouseMove(input, away);
        QTRY_COMPARE(window.calls, (QStringList{QStringLiteral("Some_Procedure2"), QStringLiteral("Some_Procedure")}));

        // A new body brings a new field: its binding went with the old one.
        window.calls.clear();
        // Writes the same markup back: the layout stays, so the points measured above still hold,
        // and only the elements are new.
        m_pane->setBodyHtml(m_pane->bodyHtml());
        QVERIFY(PaneFixture::sync(m_pane.get()));
        QTest::mouseMove(input, field);
        QTest::mouseMove(input, away);
        QVERIFY(PaneWaits::inputHandled(m_pane.get()));
        QCoreApplication::processEvents(); // the page's calls come queued
        QCOMPARE(window.calls, QStringList());
    }
};

// The .moc include below supplies the meta-object code of both Q_OBJECT classes, which are
// declared in this .cpp.
YOMIRA_TEST(PageEventForwarderTest)
#include "tst_PageEventForwarder.moc"
