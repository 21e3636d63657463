/*
 * Checks that claim() succeeds for the first SingleLauncher on a name and fails for a later one,
 * which makes the first emit activationRequested. The name is a path in a temporary folder, so the
 * tests can't meet a launcher that is really running.
 */
#include "SingleLauncher.h"
#include "TestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// One launcher at a time: a later start hands over to the running one and ends.
class SingleLauncherTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondStartRaisesTheFirst()
    {
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("launcher"));
        SingleLauncher first(name);
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &SingleLauncher::activationRequested);
        SingleLauncher second(name);
        QVERIFY(!second.claim());
        // The request arrives through the event loop, so the test has to wait for it.
        QTRY_COMPARE(raised.size(), 1);
    }

    void leftoverOfAnEndedLauncherIsTakenOver()
    {
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("launcher"));
        QFile leftover(name);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        SingleLauncher launcher(name);
        QVERIFY(launcher.claim());
        // The later start must reach this launcher, which shows that the leftover file was
        // replaced by a working listener.
        QSignalSpy raised(&launcher, &SingleLauncher::activationRequested);
        SingleLauncher later(name);
        QVERIFY(!later.claim());
        QTRY_COMPARE(raised.size(), 1);
    }
};

YOMIRA_TEST(SingleLauncherTest)
#include "tst_SingleLauncher.moc"
