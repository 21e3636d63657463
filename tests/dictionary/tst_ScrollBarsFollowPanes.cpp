#include "HtmlPane.h"
#include "MainWindow.h"
#include "SkinnedScrollBar.h"
#include "TestRegistry.h"

#include <QTest>

// The skinned scroll bars follow their panes' pages, also after the user has clicked them:
// a click into a bar's page area or on its thumb holds the bar only while the button is down.
class ScrollBarsFollowPanesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void barFollowsThePageAfterAClick_data()
    {
        QTest::addColumn<int>("fromBottom"); // where the click lands, pixels above the bar's end
        QTest::newRow("page area") << 40;
        QTest::newRow("lower arrow") << 5;
    }

    void barFollowsThePageAfterAClick()
    {
        QFETCH(int, fromBottom);
        HtmlPane::setInstallationFolder(QStringLiteral(YOMIRA_INSTALL_DIR "/"));
        MainWindow window;
        window.resize(800, 600);
        window.show();
        window.loadPages(QStringLiteral(YOMIRA_INSTALL_DIR "/ui"));
        QTRY_VERIFY_WITH_TIMEOUT(window.pagesLoaded(), 20000);
        window.setMainBody(QStringLiteral("<p>行</p>").repeated(400) + QStringLiteral("<p id=\"PageH\">end</p>"));
        SkinnedScrollBar *bar = window.mainBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->isEnabled() && bar->max() > 1000, 20000);

        const QPoint at(bar->width() / 2, bar->height() - fromBottom);
        QWidget *part = bar->childAt(at);
        QVERIFY(part);
        QTest::mouseClick(part, Qt::LeftButton, {}, part->mapFrom(bar, at));
        QTRY_VERIFY_WITH_TIMEOUT(window.mainPane()->scrollTop() > 0, 10000);

        // The page moves on its own (a key, the wheel): the bar goes with it.
        window.mainPane()->setScrollTop(bar->max());
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), bar->max(), 10000);
        window.mainPane()->setScrollTop(0);
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 0, 10000);
    }
};

YOMIRA_TEST(ScrollBarsFollowPanesTest)
#include "tst_ScrollBarsFollowPanes.moc"
