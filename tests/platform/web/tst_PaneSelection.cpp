#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

QString rows(const QString &word, int count)
{
    QString html = QStringLiteral("<div id=list>");
    for (int i = 0; i < count; ++i)
        html += QStringLiteral("<p><a href=\"|RIHAN-%1%2\">%1 %2</a></p>").arg(word).arg(i);
    return html + QStringLiteral("</div>");
}

} // namespace

// A selection belongs to the body it was made in: a new body starts with nothing selected,
// so a copy then takes nothing.
class PaneSelectionTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;

    static QString selected(HtmlPane *pane)
    {
        return PaneFixture::answerTo([&](auto answer) { pane->fetchSelectedText(answer); });
    }

private Q_SLOTS:
    void newBodyStartsUnselected_data()
    {
        QTest::addColumn<int>("rowCount"); // a long body goes to the page in parts

        QTest::newRow("short page") << 3;
        QTest::newRow("long page") << 3000;
    }

    void newBodyStartsUnselected()
    {
        QFETCH(int, rowCount);
        auto pane = m_fixture.openPane(m_fixture.writePage(QStringLiteral("main.htm"), QStringLiteral("x")));
        QVERIFY(pane);
        pane->setBodyHtml(rows(QStringLiteral("first"), rowCount));
        pane->execEditCommand(HtmlPane::SelectAll);
        QVERIFY(selected(pane.get()).contains(QStringLiteral("first 2")));

        pane->setBodyHtml(rows(QStringLiteral("second"), rowCount));
        QCOMPARE(selected(pane.get()), QString());

        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        pane->execEditCommand(HtmlPane::Copy);
        QVERIFY(PaneFixture::sync(pane.get(), 30000));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

        // A selection made in the new body is copied as usual.
        pane->execEditCommand(HtmlPane::SelectAll);
        pane->execEditCommand(HtmlPane::Copy);
        QVERIFY(PaneFixture::waitUntil(
            [] { return QGuiApplication::clipboard()->text().contains(QStringLiteral("second 2")); }, 30000));
        QVERIFY(!QGuiApplication::clipboard()->text().contains(QStringLiteral("first")));
    }
};

YOMIRA_TEST(PaneSelectionTest)
#include "tst_PaneSelection.moc"
