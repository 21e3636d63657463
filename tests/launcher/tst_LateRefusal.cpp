#include "CHyperLink.h"
#include "EntryRunner.h"
#include "FakeMessageBoxes.h"
#include "FakeProgramStarter.h"
#include "FakeUrlOpener.h"
#include "LauncherFakes.h"
#include "LauncherTexts.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The desktop takes an address and only then finds no program for it (xdg-open without a
// browser): the launcher says so in a box all the same, for the maker's link and for an entry
// that opens a page.
class LateRefusalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void makersLink()
    {
        FakeUrlOpener urls;
        urls.givesUpLater = true;
        FakeMessageBoxes boxes;
        CHyperLink link(urls, boxes, "Autovela", "maker", "https://maker.example/");
        link.ActivateLink();
        QCOMPARE(urls.opened, QStringList{"https://maker.example/"});
        QTRY_COMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().title, QString("Autovela"));
        QCOMPARE(boxes.shown.first().text, QString::fromUtf8(LauncherTexts::LinkNotOpened));
        QVERIFY(!link.isVisited());
        QCOMPARE(link.textColour(), CHyperLink::linkColour);
    }

    void entryThatOpensAPage()
    {
        QTemporaryDir disc;
        QVERIFY(QDir(disc.path()).mkpath("help"));
        QFile page(disc.filePath("help/index.htm"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();

        FakeUrlOpener urls;
        urls.givesUpLater = true;
        FakeMessageBoxes boxes;
        FakeProgramStarter programs;
        FakeMachineRestart restart;
        EntryRunner runner(disc.path() + "/", "Autovela", boxes, programs, urls, restart);
        runner.RunEntry("./help/index.htm", QString());
        QCOMPARE(urls.opened.size(), 1);
        QTRY_COMPARE(boxes.shown.size(), 1);
        const QString path = QFileInfo(disc.filePath("help/index.htm")).canonicalFilePath();
        QCOMPARE(boxes.shown.first().text, QString("无法打开“%1”：没有可以打开它的程序。").arg(path));
        QCOMPARE(boxes.shown.first().icon, MessageBoxes::Icon::Warning);
    }
};

YOMIRA_TEST(LateRefusalTest)
#include "tst_LateRefusal.moc"
