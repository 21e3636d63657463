#include "TestRegistry.h"
#include "WindowToFront.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

// Bringing a window forward on a platform without an X server (the offscreen one, which offers
// the X11 interface with no connection behind it): the window comes back whatever hid it, and
// nothing reaches for the X server that is not there.
class WindowToFrontTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("offscreen")); }

    void windowComesBack_data()
    {
        QTest::addColumn<QString>("hiddenBy");
        QTest::newRow("shown") << "shown";
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("minimised") << "minimised";
        QTest::newRow("never shown") << "never shown";
    }
    void windowComesBack()
    {
        QFETCH(QString, hiddenBy);
        QWidget window;
        window.resize(200, 100);
        if (hiddenBy != "never shown")
            window.show();
        if (hiddenBy == "hidden")
            window.hide();
        else if (hiddenBy == "minimised")
            window.showMinimized();
        BringWindowToFront(window);
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
    }
};

YOMIRA_TEST(WindowToFrontTest)
#include "tst_WindowToFront.moc"
