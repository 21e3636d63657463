#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// A result page of `count` rows, as the dictionary program writes one.
QString resultPage(int count, const QString &word = QStringLiteral("k"))
{
    QString rows;
    for (int i = 0; i < count; ++i)
        rows += QStringLiteral("<p lang=ja><a href=\"|RIHAN-%1%2\">[日中]%1%2[字 %2]</a></p>").arg(word).arg(i);
    return QStringLiteral("<div id=\"list\"><p style=\"margin-top: 0; margin-bottom: 0\"><span lang=\"ZH-CN\">"
                          "<B>检索结果：</B>[标准检索]</span></font></p><hr noshade size=1 color=#C0C0C0>")
        + rows + QStringLiteral("</div><div id=\"PageH\"></div>");
}

} // namespace

// A long body goes to the page in parts: the page has all of it in the end, its text, its
// selection and its copy hold all of it, and a new body stops the parts of the old one.
class PaneLongBodyTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;

    static QString visibleText(HtmlPane *pane)
    {
        return PaneFixture::answerTo([&](auto answer) { pane->fetchVisibleText(answer); }, 30000);
    }

    std::unique_ptr<HtmlPane> openListPane()
    {
        auto pane = m_fixture.openPane(m_fixture.writePage(QStringLiteral("list.htm"), QStringLiteral("<p>empty</p>")),
                                       QSize(480, 320));
        if (pane) {
            pane->watchElement(QStringLiteral("PageH"));
            pane->setBodyPartSizes(4000, 30000); // many parts of a page this size
        }
        return pane;
    }

private Q_SLOTS:
    void theWholeBodyArrivesAndIsSeenWhole()
    {
        // The same page given whole is what the page given in parts must come to.
        auto whole = openListPane();
        QVERIFY(whole);
        whole->setBodyPartSizes(0, 0);
        const QString body = resultPage(6000);
        whole->setBodyHtml(body);
        QVERIFY(PaneFixture::sync(whole.get(), 60000));
        const QString wholeText = visibleText(whole.get());
        const int wholeEnd = whole->elementOffsets(QStringLiteral("PageH"))->top();
        QVERIFY(wholeText.contains(QStringLiteral("[日中]k5999[字 5999]")));

        auto pane = openListPane();
        QVERIFY(pane);
        QSignalSpy parts(pane.get(), &HtmlPane::bodyPartShown);
        pane->setBodyHtml(body);
        QCOMPARE(pane->bodyHtml(), body);
        // Asked at once, answered once all of it is in.
        const QString text = visibleText(pane.get());
        QVERIFY(PaneFixture::sync(pane.get(), 60000));
        QVERIFY(parts.count() > 3);
        QCOMPARE(text, wholeText);
        // The page is about as long as the whole one, rows out of view laid out or not.
        const int end = pane->elementOffsets(QStringLiteral("PageH"))->top();
        QVERIFY2(qAbs(end - wholeEnd) < wholeEnd / 10, qPrintable(QStringLiteral("%1 %2").arg(end).arg(wholeEnd)));
        pane->setScrollTop(end);
        QVERIFY(PaneFixture::waitUntil([&] { return pane->scrollTop() > end / 2; }));

        // A selection of all of it, and its copy.
        pane->execEditCommand(HtmlPane::SelectAll);
        QCOMPARE(PaneFixture::answerTo([&](auto answer) { pane->fetchSelectedText(answer); }, 30000), wholeText);
        QGuiApplication::clipboard()->clear();
        pane->execEditCommand(HtmlPane::Copy);
        QVERIFY(PaneFixture::waitUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
        QCOMPARE(QGuiApplication::clipboard()->text(), wholeText);
    }

    void aNewBodyStopsTheParts()
    {
        auto pane = openListPane();
        QVERIFY(pane);
        pane->setBodyHtml(resultPage(6000, QStringLiteral("old")));
        QVERIFY(PaneFixture::waitUntil([&] { return pane->elementOffsets(QStringLiteral("PageH")).has_value(); }));
        pane->setBodyHtml(QStringLiteral("<p>home</p><div id=\"PageH\"></div>"));
        QVERIFY(PaneFixture::sync(pane.get()));
        QVERIFY(PaneWaits::inputHandled(pane.get())); // parts of the old body on their way when it was replaced
        QCOMPARE(visibleText(pane.get()), QStringLiteral("home"));

        // The next long body comes whole again.
        pane->setBodyHtml(resultPage(6000, QStringLiteral("new")));
        QVERIFY(PaneFixture::sync(pane.get(), 60000));
        const QString text = visibleText(pane.get());
        QVERIFY(text.endsWith(QStringLiteral("[日中]new5999[字 5999]")));
        QVERIFY(!text.contains(QStringLiteral("old")));
    }
};

YOMIRA_TEST(PaneLongBodyTest)
#include "tst_PaneLongBody.moc"
