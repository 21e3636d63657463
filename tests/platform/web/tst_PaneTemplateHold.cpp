#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QImage>

// A page file that is a template (its body holds placeholders such as "[@TXT]" for the
// program to fill) shows nothing of itself, neither while it loads nor once it is complete
// and drawn: the first body the program writes is the first thing seen. A page without
// placeholders shows as it comes, and what the program writes always shows, placeholders or
// not (a dictionary field may hold such text).
class PaneTemplateHoldTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;

    // The page's content is a black block at the pane's top left, the program's at its
    // bottom right, so one picture tells which of them shows.
    static QString pageBlock(const QString &text)
    {
        return QStringLiteral("<div style=\"position:absolute;left:0;top:0;width:200px;height:100px;"
                              "background:#000;color:#000\">%1</div>").arg(text);
    }
    static QString programBlock(const QString &text)
    {
        return QStringLiteral("<div style=\"position:absolute;right:0;bottom:0;width:200px;height:100px;"
                              "background:#000;color:#000\">%1</div>").arg(text);
    }
    static bool dark(const QImage &shot, QPoint at) { return qGray(shot.pixel(at)) < 64; }
    static bool pageShown(HtmlPane *pane) { return dark(pane->grab().toImage(), QPoint(100, 50)); }

private Q_SLOTS:
    void onlyWhatTheProgramWroteShows_data()
    {
        QTest::addColumn<QString>("pageBody");
        QTest::addColumn<bool>("pageShows");
        QTest::newRow("placeholder in the text") << pageBlock(QStringLiteral("[@TXT]")) << false;
        QTest::newRow("placeholder among other text")
            << pageBlock(QStringLiteral("标题")) + QStringLiteral("<div id=list>[@L]</div>") << false;
        QTest::newRow("placeholder in a link only")
            << QStringLiteral("<a href=\"|[@MSGOK]\">") + pageBlock(QStringLiteral("确定")) + QStringLiteral("</a>")
            << false;
        QTest::newRow("no placeholder") << pageBlock(QStringLiteral("首页")) << true;
        QTest::newRow("brackets that are no placeholder") << pageBlock(QStringLiteral("[1.1] [@] @")) << true;
    }

    void onlyWhatTheProgramWroteShows()
    {
        QFETCH(QString, pageBody);
        QFETCH(bool, pageShows);
        const auto pane = m_fixture.openPane(m_fixture.writePage(QStringLiteral("page.htm"), pageBody));
        QVERIFY(pane);
        const QSize size = pane->size();
        bool templateSeen = false;
        const auto watch = [&] {
            const QImage shot = pane->grab().toImage();
            templateSeen = templateSeen || (!pageShows && dark(shot, QPoint(100, 50)));
            return shot;
        };

        // The page as it is drawn: shown at once, or nothing of it at all.
        bool drawn = false;
        pane->whenDrawn([&] { drawn = true; });
        QVERIFY(PaneFixture::waitUntil([&] { watch(); return drawn; }, 20000));
        if (pageShows)
            QVERIFY(PaneFixture::waitUntil([&] { return pageShown(pane.get()); }, 20000));

        // The program's first body is the first thing seen, even one that holds a
        // placeholder's text itself; the page's block is gone with it.
        pane->setBodyHtml(programBlock(QStringLiteral("[@TXT] 词条")));
        QVERIFY(PaneFixture::waitUntil(
            [&] { return dark(watch(), QPoint(size.width() - 100, size.height() - 50)); }, 20000));
        QVERIFY2(!templateSeen, "the template showed before the program's body");
        QVERIFY(!pageShown(pane.get()));
    }
};

YOMIRA_TEST(PaneTemplateHoldTest)
#include "tst_PaneTemplateHold.moc"
