#include "install/InstallLayout.h"
#include "TestRegistry.h"

#include <QTest>

class InstallLayoutTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paths()
    {
        QVERIFY(InstallLayout::appFolder().endsWith(QLatin1Char('/')));
        QCOMPARE(InstallLayout::subFolder(QStringLiteral("/opt/y"), InstallLayout::SysFolder),
                 QStringLiteral("/opt/y/sys/"));
        QCOMPARE(InstallLayout::subFolder(QStringLiteral("/opt/y/"), InstallLayout::DataFolder),
                 QStringLiteral("/opt/y/data/"));
        QCOMPARE(InstallLayout::installRootFrom(QStringLiteral("/opt/y/yomiraedit/")),
                 QStringLiteral("/opt/y/yomiraedit/../"));
    }
};

YOMIRA_TEST(InstallLayoutTest)
#include "tst_InstallLayout.moc"
