#include "PaneInputFence.h"
#include "TestRegistry.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

// The fence behind a pane's input: a wait ends when the marker sent behind the input comes
// back, or when a marker sent later does (the page handles its input in order), so a marker
// lost on its way is made good by sending another. The view here is a plain widget whose
// input widget notes the marker keys it is given; the test plays the page's reports.
class PaneInputFenceTest : public QObject
{
    Q_OBJECT

    class InputWidget : public QWidget
    {
    public:
        using QWidget::QWidget;
        QStringList markers;

    protected:
        bool event(QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                if (key >= Qt::Key_F13 && key <= Qt::Key_F24)
                    markers << QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
            }
            return QWidget::event(event);
        }
    };

private Q_SLOTS:
    void waitEndsWhenAMarkerBehindTheInputComesBack_data()
    {
        QTest::addColumn<QStringList>("reports"); // the page's reports, "again" for a second marker
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("caughtUp");
        QTest::newRow("the marker comes back") << QStringList{QStringLiteral("F13")}
                                               << QStringList{QStringLiteral("F13")} << true;
        QTest::newRow("other input is no marker") << QStringList{QString()} << QStringList{QStringLiteral("F13")}
                                                  << false;
        QTest::newRow("the marker is lost") << QStringList() << QStringList{QStringLiteral("F13")} << false;
        QTest::newRow("lost, and the one sent again comes back")
            << QStringList{QStringLiteral("again"), QStringLiteral("F14")}
            << QStringList{QStringLiteral("F13"), QStringLiteral("F14")} << true;
        QTest::newRow("sent again, the first comes back late")
            << QStringList{QStringLiteral("again"), QStringLiteral("F13")}
            << QStringList{QStringLiteral("F13"), QStringLiteral("F14")} << true;
    }

    void waitEndsWhenAMarkerBehindTheInputComesBack()
    {
        QFETCH(QStringList, reports);
        QFETCH(QStringList, sent);
        QFETCH(bool, caughtUp);
        QWidget view;
        auto *input = new InputWidget(&view);
        view.setFocusProxy(input);
        PaneInputFence fence(&view);
        fence.startDocument();

        QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(input, &typed);
        bool done = false;
        fence.whenCaughtUp([&] { done = true; });
        QCoreApplication::processEvents(); // the marker goes behind the key
        for (const QString &report : std::as_const(reports)) {
            if (report == QLatin1String("again"))
                fence.sendMarkerAgain();
            else
                fence.inputHandled(report);
            QCoreApplication::processEvents();
        }
        QCOMPARE(input->markers, sent);
        QCOMPARE(done, caughtUp);
    }
};

YOMIRA_TEST(PaneInputFenceTest)
#include "tst_PaneInputFence.moc"
