#include "DesktopUrlOpener.h"
#include "TestRegistry.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

// Where the desktop opens addresses through xdg-open, an address that xdg-open gives up on
// (no program for it: it ends with 3) is told, a moment after it was handed over.
class DesktopOpenerRefusalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refusedAddressIsTold_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("web page") << "https://maker.example/";
        QTest::newRow("local page") << "file:///opt/yomira/help/index.htm";
    }
    void refusedAddressIsTold()
    {
        QFETCH(QString, address);
        QTemporaryDir bin;
        const QString asked = bin.filePath("asked");
        QFile script(bin.filePath("xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(asked) + "'\nexit 3\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);

        DesktopUrlOpener opener;
        QObject context;
        int told = 0;
        opener.openUrlOrTell(address, &context, [&] { ++told; });
        qputenv("PATH", path);
        QTRY_COMPARE_WITH_TIMEOUT(told, 1, 20000);
        QFile got(asked);
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(got.readAll()), address);
    }
};

YOMIRA_TEST(DesktopOpenerRefusalTest)
#include "tst_DesktopOpenerRefusal.moc"
