/*
 * Drives one web pane with real clicks, page scripts and direct calls, and checks through signal
 * spies which of them are reported, refused or loaded. The tests share one pane and mostly replace
 * only the body of its page, so state such as the scroll position or the URL carries over from one
 * to the next. Qt Test runs them in the order they are declared, and the last one leaves the first
 * page for another.
 */
#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QWebEngineScript>

// Link clicks reach the program as the raw href text; the page never navigates, except for
// jumps inside the shown document; only navigate() loads pages, and only ours.
class PaneLinksTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;
    std::unique_ptr<HtmlPane> m_pane;
    // Compared with the pane's URL later, so it has to name the loaded page until that check has
    // run.
    QString m_page;

    // Turns the asynchronous answer into a return value by waiting for the placeholder to be
    // replaced; if the wait runs out, the placeholder itself is returned.
    QString visibleText()
    {
        // Shared with the callback, which may come after a wait that timed out.
        auto text = std::make_shared<QString>(QStringLiteral("<no answer>"));
        m_pane->fetchVisibleText([text](const QString &value) { *text = value; });
        PaneFixture::waitUntil([&] { return *text != QStringLiteral("<no answer>"); });
        return *text;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // If a check fails here, Qt Test skips the test functions, so they use m_pane without
        // testing it for null.
        m_page = m_fixture.writePage(QStringLiteral("links.htm"), QStringLiteral("<p>页面</p>"));
        m_pane = m_fixture.openPane(m_page);
        QVERIFY(m_pane);
    }

    void clickDeliversRawHref_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("expected");
        // The HTML parser turns &amp; into &, so the expected text has a plain &; %CD and #c stay
        // as written, neither decoded nor split off as a fragment.
        QTest::newRow("command with every mangled character")
            << QStringLiteral("<a id=L href=\"|RIHAN-か┈な%CD|KEY-a&amp;b#c\">词条</a>")
            << QStringLiteral("|RIHAN-か┈な%CD|KEY-a&b#c");
        QTest::newRow("query and backslash")
            << QStringLiteral("<a id=L href=\"|KEY-?x=1 \\y┊z\">x</a>") << QStringLiteral("|KEY-?x=1 \\y┊z");
        // The id is on the inner span, so the click lands there while the href belongs to the link
        // around it.
        QTest::newRow("click on markup inside the link")
            << QStringLiteral("<a href=\"|JSA\"><b><span id=L>检索 search</span></b></a>")
            << QStringLiteral("|JSA");
        QTest::newRow("plain file name") << QStringLiteral("<a id=L href=\"other.htm\">x</a>")
                                         << QStringLiteral("other.htm");
    }

    void clickDeliversRawHref()
    {
        QFETCH(QString, anchor);
        QFETCH(QString, expected);
        const QString body = QStringLiteral("<p style=\"margin:40px\">") + anchor + QStringLiteral("</p>");
        m_pane->setBodyHtml(body);
        QVERIFY(PaneFixture::sync(m_pane.get()));
        // Taken after the sync, so that both describe the new body.
        const QUrl url = m_pane->url();
        const QString before = visibleText();

        QSignalSpy clicked(m_pane.get(), &HtmlPane::linkClicked);
        QSignalSpy complete(m_pane.get(), &HtmlPane::documentComplete);
        QSignalSpy refused(m_pane.get(), &HtmlPane::navigationRefused);
        QTest::mouseClick(PaneFixture::input(m_pane.get()), Qt::LeftButton, {},
                          PaneFixture::centreOf(m_pane.get(), QStringLiteral("L")));
        QVERIFY(clicked.wait(EventWaits::BoundMs));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), expected);

        // No navigation was even tried, and the page stays as it was.
        QVERIFY(PaneWaits::inputHandled(m_pane.get()));
        // These zero counts mean something only after the wait above, which gives a late signal
        // time to arrive.
        QCOMPARE(refused.count(), 0);
        QCOMPARE(complete.count(), 0);
        QCOMPARE(m_pane->url(), url);
        QCOMPARE(visibleText(), before);
        QCOMPARE(m_pane->bodyHtml(), body);
    }

    void anchorJumpStaysInDocument()
    {
        m_pane->setBodyHtml(QStringLiteral("<a id=L href=\"#end\">end</a><div style=\"height:3000px\"></div>"
                                           "<a name=end>bottom</a>"));
        QVERIFY(PaneFixture::sync(m_pane.get()));
        QCOMPARE(m_pane->scrollTop(), 0);
        QSignalSpy clicked(m_pane.get(), &HtmlPane::linkClicked);
        QSignalSpy complete(m_pane.get(), &HtmlPane::documentComplete);
        QSignalSpy refused(m_pane.get(), &HtmlPane::navigationRefused);
        QTest::mouseClick(PaneFixture::input(m_pane.get()), Qt::LeftButton, {},
                          PaneFixture::centreOf(m_pane.get(), QStringLiteral("L")));
        QVERIFY(clicked.wait(EventWaits::BoundMs));
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("#end"));
        // The 3000px block puts the target far below the top, and the scrolling may follow the
        // click signal, hence the retry.
        QTRY_VERIFY(m_pane->scrollTop() > 1000);
        QCOMPARE(complete.count(), 0);
        QCOMPARE(refused.count(), 0);
        // The next tests use the same pane, so the jump is undone.
        m_pane->setScrollTop(0);
    }

    void navigationFromThePageIsRefused()
    {
        // What a page could start by itself (here: from the script world) does not happen.
        const QString other = m_fixture.writePage(QStringLiteral("other.htm"), QStringLiteral("other"));
        // The page's file holds other text, so a reload that went through would replace this word.
        m_pane->setBodyHtml(QStringLiteral("kept"));
        QVERIFY(PaneFixture::sync(m_pane.get()));
        QSignalSpy refused(m_pane.get(), &HtmlPane::navigationRefused);
        QSignalSpy complete(m_pane.get(), &HtmlPane::documentComplete);
        m_pane->page()->runJavaScript(QStringLiteral("location.href = 'other.htm'"),
                                      QWebEngineScript::ApplicationWorld);
        QVERIFY(refused.wait(EventWaits::BoundMs));
        // The second attempt; the same spy goes from 1 to 2.
        m_pane->page()->triggerAction(QWebEnginePage::Reload);
        QTRY_COMPARE(refused.count(), 2);
        QVERIFY(PaneWaits::inputHandled(m_pane.get()));
        QCOMPARE(complete.count(), 0);
        // The earlier jump to #end may have left a fragment in the URL.
        QCOMPARE(m_pane->url().adjusted(QUrl::RemoveFragment),
                 QUrl::fromLocalFile(QFileInfo(m_page).canonicalFilePath()));
        QCOMPARE(visibleText(), QStringLiteral("kept"));
    }

    void navigateOnlyInsideTheFolder()
    {
        QTemporaryDir outside;
        // The file really exists, so only its place can be the reason for the refusal.
        const QString foreign = outside.filePath(QStringLiteral("foreign.htm"));
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>foreign</body></html>");
        file.close();
        // Has to come before the call that warns; the test also fails if the expected message
        // never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside the installation folder")));
        QVERIFY(!m_pane->navigate(foreign));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no page file")));
        QVERIFY(!m_pane->navigate(m_fixture.folder() + QStringLiteral("/missing.htm")));
        QVERIFY(m_pane->isDocumentReady());
    }

    void documentCompleteOncePerLoad()
    {
        const QString second = m_fixture.writePage(QStringLiteral("second.htm"), QStringLiteral("第二页"));
        QSignalSpy complete(m_pane.get(), &HtmlPane::documentComplete);
        QVERIFY(m_pane->navigate(second));
        QVERIFY(complete.wait(10000));
        QVERIFY(PaneWaits::inputHandled(m_pane.get()));
        // The wait for the signal ends at the first one, so the count is read only after the input
        // wait, when a second would show.
        QCOMPARE(complete.count(), 1);
        QCOMPARE(m_pane->bodyHtml(), QStringLiteral("第二页"));
    }
};

YOMIRA_TEST(PaneLinksTest)
#include "tst_PaneLinks.moc"
