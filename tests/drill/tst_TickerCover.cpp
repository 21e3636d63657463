#include "DrillBar.h"
#include "HtmlPane.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

// Before the drill has written into the ticker, the bar shows nothing that looks like a
// question: the ticker window covers the strip's yes and no in the ticker's colour, and the
// ticker page with its placeholders stays hidden until the first write has reached it.
class TickerCoverTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coveredUntilTheFirstWrite()
    {
        HtmlPane::setInstallationFolder(QStringLiteral(YOMIRA_INSTALL_DIR));
        DrillBar bar(QStringLiteral(YOMIRA_INSTALL_DIR "/REKALLO/ui/"));
        QSignalSpy loaded(&bar, &DrillBar::pagesLoaded);
        QVERIFY(bar.loadPages());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar, EventWaits::BoundMs));

        const auto coveredWithTickerColour = [&] {
            QWidget *window = bar.tickerWindow();
            if (!window->isVisible() || bar.tickerPane()->isVisible())
                return false;
            // The strip's yes and no lie in the first 50 pixels of the ticker window.
            const QImage shown = window->grab().toImage();
            for (const QPoint at : {QPoint(5, 13), QPoint(27, 13), QPoint(50, 13)}) {
                if (shown.pixelColor(at) != QColor(0x23, 0x27, 0x2b))
                    return false;
            }
            return true;
        };
        QVERIFY(coveredWithTickerColour());
        QVERIFY(loaded.wait(20000));
        QVERIFY(coveredWithTickerColour());

        bar.setTickerBody(QStringLiteral("<div id=\"bar\"><div id=\"line\">Memora 2004</div></div>"));
        QTRY_VERIFY_WITH_TIMEOUT(bar.tickerPane()->isVisible(), 20000);
    }
};

YOMIRA_TEST(TickerCoverTest)
#include "tst_TickerCover.moc"
