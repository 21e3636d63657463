#include "PaneFixture.h"
#include "TestRegistry.h"

// A pane says when its browser has drawn what was written to it (the program waits for that
// before it shows its first screen): every request is answered once, in order, a request made
// while the document loads as well; one made for a document that is then left is not.
class PaneDrawnTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;

private Q_SLOTS:
    void eachRequestIsAnsweredOnceInOrder()
    {
        HtmlPane pane;
        pane.resize(480, 320);
        pane.show();
        const QString page = m_fixture.writePage(QStringLiteral("drawn.htm"), QStringLiteral("<p>page</p>"));
        QStringList answered;
        QVERIFY(pane.navigate(page));
        pane.whenDrawn([&] { answered << QStringLiteral("for the page left"); });
        QVERIFY(pane.navigate(page));
        pane.whenDrawn([&] { answered << QStringLiteral("while loading"); });
        pane.setBodyHtml(QStringLiteral("<p>one</p>"));
        pane.whenDrawn([&] { answered << QStringLiteral("after one"); });
        pane.setBodyHtml(QStringLiteral("<p>two</p>"));
        pane.whenDrawn([&] { answered << QStringLiteral("after two"); });

        QVERIFY(PaneFixture::waitUntil([&] { return answered.size() >= 3; }, 20000));
        // Nothing answers twice or late: a request after them is the next answer.
        pane.whenDrawn([&] { answered << QStringLiteral("last"); });
        QVERIFY(PaneFixture::waitUntil([&] { return answered.size() >= 4; }));
        QCOMPARE(answered, (QStringList{QStringLiteral("while loading"), QStringLiteral("after one"),
                                        QStringLiteral("after two"), QStringLiteral("last")}));
    }
};

YOMIRA_TEST(PaneDrawnTest)
#include "tst_PaneDrawn.moc"
