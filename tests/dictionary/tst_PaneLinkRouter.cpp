/*
 * Checks which callbacks a followed link sets off, and in which order, for each pane. A row gives
 * the pane, the link, whether the program is ready and, for a link followed from the keyboard, the
 * link's rectangle. The router gets callbacks that append their name and arguments to one list,
 * and after a single route() call that list is compared with the expected one. Since order counts,
 * refocusing before a command and refocusing after it are different results.
 */
#include "PaneLinkRouter.h"
#include "TestRegistry.h"

#include <QTest>

// QVariant carries the test columns, so the enum has to be known as a meta type.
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
        QTest::addColumn<QRect>("keyedAt"); // null: a click of the mouse
        QTest::addColumn<QStringList>("calls");
        const QRect menuButton(90, 40, 40, 26);
        // Not even the refocus happens here, although a ready main pane starts with it.
        QTest::newRow("nothing before the first screen")
            << Pane::Main << "|RIHAN-a%" << false << QRect() << QStringList{};
        QTest::newRow("frame link") << Pane::Frame << "|FH-ZSY" << true << QRect() << QStringList{"run(|FH-ZSY)"};
        // The command runs first and the menu follows, moved 130 up; the toolbar's own |JSB below
        // opens the same menu without a run and without an offset.
        QTest::newRow("frame JSB also opens the mode menu above the pointer")
            << Pane::Frame << "|JSB" << true << QRect() << QStringList{"run(|JSB)", "popup(JIANSUO,0,-130)"};
        QTest::newRow("index link") << Pane::Index << "|RWJMSY" << true << QRect() << QStringList{"run(|RWJMSY)"};
        // The main pane refocuses before the command runs, while the toolbar rows refocus after
        // their action.
        QTest::newRow("main link refocuses first")
            << Pane::Main << "|RIHAN-か%|KEY-か" << true << QRect() << QStringList{"refocus", "run(|RIHAN-か%|KEY-か)"};
        QTest::newRow("main anchor still goes to the dispatcher")
            << Pane::Main << "#top" << true << QRect() << QStringList{"refocus", "run(#top)"};
        QTest::newRow("toolbar menu")
            << Pane::Toolbar << "|MENU" << true << QRect() << QStringList{"popup(MAIN,-120,10)", "refocus"};
        QTest::newRow("toolbar home")
            << Pane::Toolbar << "|HOME" << true << QRect() << QStringList{"home", "refocus"};
        QTest::newRow("toolbar mode menu")
            << Pane::Toolbar << "|JSB" << true << QRect() << QStringList{"popup(JIANSUO,0,0)", "refocus"};
        QTest::newRow("toolbar search")
            << Pane::Toolbar << "|JSA" << true << QRect() << QStringList{"search", "refocus"};
        QTest::newRow("toolbar back")
            << Pane::Toolbar << "|HOUTUI" << true << QRect() << QStringList{"back", "refocus"};
        QTest::newRow("toolbar forward")
            << Pane::Toolbar << "|QIANJIN" << true << QRect() << QStringList{"forward", "refocus"};
        QTest::newRow("toolbar menu from the keyboard opens at its button")
            << Pane::Toolbar << "|MENU" << true << menuButton
            << QStringList{"popup(MAIN,-120,10 at 90,40 40x26)", "refocus"};
        QTest::newRow("toolbar mode menu from the keyboard opens at its button")
            << Pane::Toolbar << "|JSB" << true << menuButton
            << QStringList{"popup(JIANSUO,0,0 at 90,40 40x26)", "refocus"};
        QTest::newRow("frame JSB from the keyboard opens at its link")
            << Pane::Frame << "|JSB" << true << menuButton
            << QStringList{"run(|JSB)", "popup(JIANSUO,0,-130 at 90,40 40x26)"};
        // The rectangle leaves no trace in the calls: only menus make use of it.
        QTest::newRow("main link from the keyboard does what a click does")
            << Pane::Main << "|RIHAN-か%" << true << menuButton << QStringList{"refocus", "run(|RIHAN-か%)"};
        // A word the toolbar has no action for never reaches run, yet the focus is still given
        // back.
        QTest::newRow("toolbar swallows other words")
            << Pane::Toolbar << "|RIHAN-a%" << true << QRect() << QStringList{"refocus"};
    }
    void routing()
    {
        QFETCH(PaneLinkRouter::Pane, pane);
        QFETCH(QString, href);
        QFETCH(bool, ready);
        QFETCH(QRect, keyedAt);
        QFETCH(QStringList, calls);
        QStringList made;
        // The callbacks are matched by position, and five of them take no arguments, so two
        // swapped ones would still compile; only the names they record would show it.
        PaneLinkRouter router({
            [&](QString &url) { made << "run(" + url + ")"; },
            [&] { made << "search"; },
            [&] { made << "home"; },
            [&] { made << "back"; },
            [&] { made << "forward"; },
            [&] { made << "refocus"; },
            [&](const QString &menu, QPoint offset, const QRect &link) {
                QString call = QString("popup(%1,%2,%3").arg(menu).arg(offset.x()).arg(offset.y());
                // A mouse click passes a null rectangle and records "popup(MAIN,-120,10)"; the
                // keyboard adds " at 90,40 40x26", so the two cannot be confused.
                if (!link.isNull())
                    call += QString(" at %1,%2 %3x%4").arg(link.x()).arg(link.y()).arg(link.width()).arg(link.height());
                made << call + ")";
            },
        });
        router.route(pane, href, ready, keyedAt);
        QCOMPARE(made, calls);
    }
};

YOMIRA_TEST(PaneLinkRouterTest)
#include "tst_PaneLinkRouter.moc"
