#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QKeyEvent>
#include <QWebEngineScript>

// Enter and Space in a pane: on the marked link they follow it as a click does, and the
// program learns where the link stands; Enter where no link or control takes it (a text
// field, the page itself) reaches the program as Enter; other controls keep their keys.
class PaneKeysTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;
    QWidget m_window; // the window around the pane, which sees what the page passes on
    HtmlPane *m_pane = nullptr;

    // Puts the keyboard's focus on the element `id` of the pane's page (the empty id: on
    // nothing, the page itself), as Tab would.
    void focusOn(const QString &id)
    {
        m_pane->setFocus();
        if (id.isEmpty())
            runScript(QStringLiteral("if (document.activeElement) document.activeElement.blur(); true"));
        else
            m_pane->focusElement(id);
        QVERIFY(PaneFixture::sync(m_pane));
    }

    QString runScript(const QString &script)
    {
        return PaneFixture::answerTo([&](const std::function<void(const QString &)> &answer) {
            m_pane->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                          [answer](const QVariant &value) { answer(value.toString()); });
        });
    }

    // The page's scroll position once the browser has drawn what it holds now.
    int pageScrollTop()
    {
        bool drawn = false;
        m_pane->whenDrawn([&] { drawn = true; });
        if (!PaneFixture::waitUntil([&] { return drawn; }, EventWaits::BoundMs))
            return -1;
        return runScript(QStringLiteral("Math.round(document.scrollingElement.scrollTop)")).toInt();
    }

    // The key pressed, repeated `repeats` times while held, and released.
    void press(int key, const QString &text, int repeats = 0)
    {
        QWidget *input = PaneFixture::input(m_pane);
        for (int i = 0; i <= repeats; ++i) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, i > 0);
            QCoreApplication::sendEvent(input, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(input, &release);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_window.resize(500, 340);
        m_pane = new HtmlPane(&m_window);
        m_pane->resize(480, 320);
        m_window.show();
        QSignalSpy complete(m_pane, &HtmlPane::documentComplete);
        QVERIFY(m_pane->navigate(m_fixture.writePage(QStringLiteral("keys.htm"), QStringLiteral("<p>页面</p>"))));
        QVERIFY(complete.wait(EventWaits::BoundMs));
    }

    void enterAndSpace_data()
    {
        QTest::addColumn<QString>("focus"); // id of the element with the focus; empty: none
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("link");  // the href followed; empty: none
        QTest::addColumn<bool>("enter");    // reported as Enter
        QTest::addColumn<bool>("scrolled"); // the page moved
        QTest::addColumn<QString>("field"); // T1's text afterwards

        const int Return = Qt::Key_Return;
        const int Space = Qt::Key_Space;
        QTest::newRow("Enter on a link") << "L" << Return << "|RIHAN-か%仮名|KEY-か" << false << false << "";
        QTest::newRow("keypad Enter on a link") << "L" << int(Qt::Key_Enter) << "|RIHAN-か%仮名|KEY-か" << false
                                                << false << "";
        QTest::newRow("Space on a link presses it instead of scrolling")
            << "L" << Space << "|RIHAN-か%仮名|KEY-か" << false << false << "";
        QTest::newRow("Enter on a jump inside the page") << "J" << Return << "#end" << false << true << "";
        QTest::newRow("Enter in a text field") << "T1" << Return << "" << true << false << "";
        QTest::newRow("Space in a text field types") << "T1" << Space << "" << false << false << " ";
        QTest::newRow("Enter on the page itself") << "" << Return << "" << true << false << "";
        QTest::newRow("Enter in a text area is a line break") << "A" << Return << "" << false << false << "";
        QTest::newRow("Enter on a checkbox") << "C" << Return << "" << false << false << "";
    }
    void enterAndSpace()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, link);
        QFETCH(bool, enter);
        QFETCH(bool, scrolled);
        m_pane->setBodyHtml(QStringLiteral("<p style=\"margin:40px\"><a id=L href=\"|RIHAN-か%仮名|KEY-か\">词条</a> "
                                           "<a id=J href=\"#end\">到最后</a></p><input id=T1> "
                                           "<textarea id=A></textarea><input id=C type=checkbox>"
                                           "<div style=\"height:3000px\"></div><p id=end>完</p>"));
        QVERIFY(PaneFixture::sync(m_pane));
        focusOn(focus);
        const QPoint linkCentre = m_pane->mapToGlobal(PaneFixture::centreOf(m_pane, QStringLiteral("L")));

        QSignalSpy clicked(m_pane, &HtmlPane::linkClicked);
        QSignalSpy entered(m_pane, &HtmlPane::enterPressed);
        press(key, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
        QVERIFY(PaneWaits::inputHandled(m_pane));
        QVERIFY(PaneFixture::sync(m_pane));

        QCOMPARE(clicked.count(), link.isEmpty() ? 0 : 1);
        if (!link.isEmpty()) {
            QCOMPARE(clicked.at(0).at(0).toString(), link);
            // Where the link stands on the screen, for a menu it opens.
            const QRect keyedAt = clicked.at(0).at(1).toRect();
            if (focus == QLatin1String("L"))
                QVERIFY2(keyedAt.contains(linkCentre), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(keyedAt.x()).arg(keyedAt.y())
                                                                      .arg(keyedAt.width()).arg(keyedAt.height())));
            else
                QVERIFY(keyedAt.isValid());
        }
        QCOMPARE(entered.count(), enter ? 1 : 0);
        // The page scrolls on the frames after the key.
        if (scrolled)
            QTRY_VERIFY(pageScrollTop() > 0);
        else
            QCOMPARE(pageScrollTop(), 0);
        QTEST(m_pane->fieldValue(QStringLiteral("T1")), "field");
        QCOMPARE(runScript(QStringLiteral("document.getElementById('C').checked")), QStringLiteral("false"));
    }

    // A key held down follows the link once, not once for every repeat.
    void aHeldKeyFollowsOnce()
    {
        m_pane->setBodyHtml(QStringLiteral("<a id=L href=\"|HOME\">主页</a>"));
        QVERIFY(PaneFixture::sync(m_pane));
        focusOn(QStringLiteral("L"));
        QSignalSpy clicked(m_pane, &HtmlPane::linkClicked);
        press(Qt::Key_Return, QStringLiteral("\r"), 3);
        QVERIFY(PaneWaits::inputHandled(m_pane));
        QCOMPARE(clicked.count(), 1);
    }

    // A body written anew while the keys are on one of its links (a header written again for
    // the next entry) keeps them on that link where the new body has it again: the link stays
    // marked, and Enter follows it once more instead of falling to the page.
    void aRewrittenBodyKeepsTheMarkedLink_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("after");  // the body written once the link was followed
        QTest::addColumn<QString>("marked"); // id of the element marked then; empty: none
        QTest::addColumn<QString>("link");   // what Enter then follows; empty: Enter reaches the program

        const QString header = QStringLiteral("<a id=P href=\"|SHANGYICI\">上一词</a> "
                                              "<a id=N href=\"|XIAYICI\">下一词</a>");
        QTest::newRow("the same link in a new header")
            << header << "N"
            << "<b>食べる</b> <a id=P2 href=\"|SHANGYICI\">上一词</a> <a id=N2 href=\"|XIAYICI\">下一词</a>"
            << "N2" << "|XIAYICI";
        QTest::newRow("the same one of links to one place")
            << "<a id=A href=\"|LANGDU\">朗读</a> <a id=B href=\"|LANGDU\">朗读</a>" << "B"
            << "<a id=A2 href=\"|LANGDU\">朗读</a> <a id=B2 href=\"|LANGDU\">朗读</a> "
               "<a id=C2 href=\"|LANGDU\">朗读</a>"
            << "B2" << "|LANGDU";
        QTest::newRow("the link gone") << header << "N" << "<a id=H href=\"|HOME\">主页</a>" << "" << "";
    }
    void aRewrittenBodyKeepsTheMarkedLink()
    {
        QFETCH(QString, before);
        QFETCH(QString, focus);
        QFETCH(QString, after);
        QFETCH(QString, marked);
        QFETCH(QString, link);
        m_pane->setBodyHtml(before);
        QVERIFY(PaneFixture::sync(m_pane));
        focusOn(focus);
        QSignalSpy clicked(m_pane, &HtmlPane::linkClicked);
        QSignalSpy entered(m_pane, &HtmlPane::enterPressed);
        press(Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(clicked.wait(EventWaits::BoundMs));
        m_pane->setBodyHtml(after);
        QVERIFY(PaneFixture::sync(m_pane));

        const QString mark = QStringLiteral("(function () { var e = document.activeElement;"
                                            " return e && e !== document.body && e.matches(':focus-visible')"
                                            " ? e.id : ''; })()");
        QCOMPARE(runScript(mark), marked);
        press(Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(PaneWaits::inputHandled(m_pane));
        QVERIFY(PaneFixture::sync(m_pane));
        QCOMPARE(clicked.count(), link.isEmpty() ? 1 : 2);
        if (!link.isEmpty())
            QCOMPARE(clicked.at(1).at(0).toString(), link);
        QCOMPARE(entered.count(), link.isEmpty() ? 1 : 0);
    }

    // Enter that the page reports is not passed on as well: the window around the pane sees
    // it no more than once (else it would act on it twice).
    void reportedEnterIsNotPassedOn()
    {
        m_pane->setBodyHtml(QStringLiteral("<input id=T1><a id=L href=\"|HOME\">主页</a>"));
        QVERIFY(PaneFixture::sync(m_pane));

        struct EnterCount : QObject {
            QObject *window;
            int presses = 0;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (watched == window && event->type() == QEvent::KeyPress
                    && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
                    ++presses;
                return false;
            }
        } count;
        count.window = &m_window;
        qApp->installEventFilter(&count);
        for (const QString &focus : {QStringLiteral("T1"), QStringLiteral("L"), QString()}) {
            focusOn(focus);
            press(Qt::Key_Return, QStringLiteral("\r"));
            // A key the page does not take comes back to the window before the page has
            // handled the keys after it.
            QVERIFY(PaneWaits::inputHandled(m_pane));
        }
        qApp->removeEventFilter(&count);
        QCOMPARE(count.presses, 0);
    }
};

YOMIRA_TEST(PaneKeysTest)
#include "tst_PaneKeys.moc"
