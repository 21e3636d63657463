#include "ManagerFixture.h"
#include "TestRegistry.h"
#include "X11Keyboard.h"

#include <QTest>

using namespace ManagerFixture;

// The manager where no window manager runs: started, it has the keyboard, as a program the
// user has just started does, on its list of files.
class ManagerX11Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithTheKeyboard()
    {
        Installation installation;
        QVERIFY(installation.make("dict/a.yomira=A"));
        Harness manager(installation);
        ManagerWindow &window = manager.window();
        QTRY_COMPARE(x11KeyboardWindow(), xcb_window_t(window.winId()));
        QTRY_VERIFY(window.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), window.fileList());
    }
};

YOMIRA_TEST(ManagerX11Test)
#include "tst_ManagerX11.moc"
