#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QTcpServer>
#include <QWebEngineScript>

// Hostile content, in a body set by the program or in a loaded page file, runs no script
// and loads nothing from the network.
class PaneSafetyTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;
    QTcpServer m_server; // stands for any web server: nothing may ever connect to it
    QString m_web;

    QString hostileMarkup() const
    {
        // Each would write into the field "out" if it ran; the pictures would hit the server.
        return QStringLiteral("<input id=out value=clean>"
                              "<img src=x onerror=\"document.getElementById('out').value='onerror'\">"
                              "<script>document.getElementById('out').value='script'</script>"
                              "<img src=\"%1/picture.png\">"
                              "<div style=\"background:url(%1/background.png)\">x</div>"
                              "<iframe src=\"%1/frame.htm\"></iframe>"
                              "<a id=L href=\"javascript:document.getElementById('out').value='link'\">go</a>")
            .arg(m_web);
    }

    bool nothingHappened(HtmlPane *pane)
    {
        // Pictures and handlers would have loaded and run by the time every picture is done.
        if (!PaneWaits::picturesSettled(pane))
            return false;
        QString value;
        pane->page()->runJavaScript(QStringLiteral("document.getElementById('out').value"),
                                    QWebEngineScript::ApplicationWorld,
                                    [&](const QVariant &v) { value = v.toString(); });
        if (!QTest::qWaitFor([&] { return !value.isEmpty(); }, EventWaits::BoundMs))
            return false;
        return value == QStringLiteral("clean") && !m_server.hasPendingConnections()
            && !m_server.waitForNewConnection(100);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        m_web = QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    void hostileBodyRunsAndLoadsNothing()
    {
        auto pane = m_fixture.openPane(m_fixture.writePage(QStringLiteral("plain.htm"), QStringLiteral("x")));
        QVERIFY(pane);
        pane->setBodyHtml(hostileMarkup());
        QVERIFY(PaneFixture::sync(pane.get()));
        QCOMPARE(pane->fieldValue(QStringLiteral("out")), QStringLiteral("clean"));

        QSignalSpy clicked(pane.get(), &HtmlPane::linkClicked);
        QTest::mouseClick(PaneFixture::input(pane.get()), Qt::LeftButton, {},
                          PaneFixture::centreOf(pane.get(), QStringLiteral("L")));
        QVERIFY(clicked.wait(EventWaits::BoundMs));
        QVERIFY(clicked.at(0).at(0).toString().startsWith(QStringLiteral("javascript:")));
        QVERIFY(nothingHappened(pane.get()));
        QCOMPARE(pane->fieldValue(QStringLiteral("out")), QStringLiteral("clean"));
    }

    void hostilePageFileRunsAndLoadsNothing()
    {
        const QString page = m_fixture.writePage(
            QStringLiteral("hostile.htm"), hostileMarkup(),
            QStringLiteral("<link rel=stylesheet href=\"%1/style.css\">"
                           "<script>document.title='script'</script>")
                .arg(m_web));
        auto pane = m_fixture.openPane(page);
        QVERIFY(pane);
        QVERIFY(nothingHappened(pane.get()));
        QVERIFY(pane->page()->title() != QStringLiteral("script"));
        QCOMPARE(pane->fieldValue(QStringLiteral("out")), QStringLiteral("clean"));
    }
};

YOMIRA_TEST(PaneSafetyTest)
#include "tst_PaneSafety.moc"
