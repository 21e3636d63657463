#include "PaneLinkRouter.h"
#include "TestRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(PaneLinkRouter::Pane)

class PaneLinkRouterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void routing_data()
    {
        using Pane = PaneLinkRouter::Pane;
        QTest::addColumn<Pane>("pane");
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("nothing before the first screen") << Pane::Main << "|RIHAN-a%" << false << QStringList{};
        QTest::newRow("frame link") << Pane::Frame << "|FH-ZSY" << true << QStringList{"run(|FH-ZSY)"};
        QTest::newRow("frame JSB also opens the mode menu above the pointer")
            << Pane::Frame << "|JSB" << true << QStringList{"run(|JSB)", "popup(JIANSUO,0,-130)"};
        QTest::newRow("index link") << Pane::Index << "|RWJMSY" << true << QStringList{"run(|RWJMSY)"};
        QTest::newRow("main link refocuses first")
            << Pane::Main << "|RIHAN-か%|KEY-か" << true << QStringList{"refocus", "run(|RIHAN-か%|KEY-か)"};
        QTest::newRow("main anchor still goes to the dispatcher")
            << Pane::Main << "#top" << true << QStringList{"refocus", "run(#top)"};
        QTest::newRow("toolbar menu") << Pane::Toolbar << "|MENU" << true << QStringList{"popup(MAIN,-120,10)", "refocus"};
        QTest::newRow("toolbar home") << Pane::Toolbar << "|HOME" << true << QStringList{"home", "refocus"};
        QTest::newRow("toolbar mode menu") << Pane::Toolbar << "|JSB" << true << QStringList{"popup(JIANSUO,0,0)", "refocus"};
        QTest::newRow("toolbar search") << Pane::Toolbar << "|JSA" << true << QStringList{"search", "refocus"};
        QTest::newRow("toolbar back") << Pane::Toolbar << "|HOUTUI" << true << QStringList{"back", "refocus"};
        QTest::newRow("toolbar forward") << Pane::Toolbar << "|QIANJIN" << true << QStringList{"forward", "refocus"};
        QTest::newRow("toolbar swallows other words")
            << Pane::Toolbar << "|RIHAN-a%" << true << QStringList{"refocus"};
    }
    void routing()
    {
        QFETCH(PaneLinkRouter::Pane, pane);
        QFETCH(QString, href);
        QFETCH(bool, ready);
        QFETCH(QStringList, calls);
        QStringList made;
        PaneLinkRouter router({
            [&](QString &url) { made << "run(" + url + ")"; },
            [&] { made << "search"; },
            [&] { made << "home"; },
            [&] { made << "back"; },
            [&] { made << "forward"; },
            [&] { made << "refocus"; },
            [&](const QString &menu, QPoint at) {
                made << QString("popup(%1,%2,%3)").arg(menu).arg(at.x()).arg(at.y());
            },
        });
        router.route(pane, href, ready);
        QCOMPARE(made, calls);
    }
};

YOMIRA_TEST(PaneLinkRouterTest)
#include "tst_PaneLinkRouter.moc"
