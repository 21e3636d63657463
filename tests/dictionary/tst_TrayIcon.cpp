/*
 * Checks where the tray menu opens, which family letter a platform name gives, and how the icon's
 * state follows the calls made on it. The first two are functions of their arguments alone and run
 * from tables. The clicks test takes one icon through its whole course, from being added to the
 * left click that removes it and asks for the main window.
 */
#include "CommandBar.h"
#include "MenuTable.h"
#include "TestRegistry.h"
#include "TrayIcon.h"
#include "WindowsFamily.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

class TrayIconTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuPosition_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("inside") << QPoint(300, 200) << QPoint(300, 200);
        // On a 1024 by 768 screen x is held to 824 and y to 728, each on its own: a cursor at 1000
        // moves back to 824 while 200 stays.
        QTest::newRow("near the right edge") << QPoint(1000, 200) << QPoint(824, 200);
        QTest::newRow("near the bottom edge") << QPoint(300, 750) << QPoint(300, 728);
        QTest::newRow("corner") << QPoint(1020, 765) << QPoint(824, 728);
        QTest::newRow("exactly at the limits") << QPoint(824, 728) << QPoint(824, 728);
    }
    void menuPosition()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, position);
        QCOMPARE(TrayIcon::menuPosition(cursor, QSize(1024, 768)), position);
    }

    void windowsFamily_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("family");
        QTest::newRow("X11") << "xcb" << "B";
        QTest::newRow("Wayland") << "wayland" << "A";
        QTest::newRow("offscreen") << "offscreen" << "A";
    }
    void windowsFamily()
    {
        QFETCH(QString, platform);
        QFETCH(QString, family);
        QCOMPARE(windowsFamilyFor(platform), family);
    }

    void clicks()
    {
        CommandBar bar;
        MenuTable::build(bar);
        TrayIcon tray(bar);
        QSignalSpy showMain(&tray, &TrayIcon::showMainWindowRequested);

        tray.RemoveTrayIcon(); // nothing shown: nothing happens
        QVERIFY(!tray.isShown());
        tray.AddTrayIcon();
        tray.SetTrayTip("Lexora 2004");
        QVERIFY(tray.isShown());
        QCOMPARE(tray.tip(), QStringLiteral("Lexora 2004"));

        tray.rightClicked(QPoint(1000, 750), QSize(1024, 768));
        QCOMPARE(bar.shownBar(), bar.bar("SERVER"));
        // Opening and closing the menu leaves the icon in place.
        bar.bar("SERVER")->hide();
        QVERIFY(tray.isShown());

        tray.leftClicked(); // the icon goes before the window comes back
        QVERIFY(!tray.isShown());
        QCOMPARE(showMain.count(), 1);
    }

    void tipIsCut()
    {
        CommandBar bar;
        TrayIcon tray(bar);
        // The tip is stored and cut from 80 to 63 characters without the icon being shown.
        tray.SetTrayTip(QString(80, QChar('x')));
        QCOMPARE(tray.tip().size(), 63);
    }
};

YOMIRA_TEST(TrayIconTest)
#include "tst_TrayIcon.moc"
