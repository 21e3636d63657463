/*
 * Starts the whole program on a temporary copy of the installation, with fakes for speech, address
 * opening and message boxes. Triggering the update action must pass one address to the opener and
 * bring up one box naming it, whichever way the opener fails.
 */
#include "CommandBar.h"
#include "CommandWindow.h"
#include "DictionaryProgram.h"
#include "FakeMessageBoxes.h"
#include "FakeSpeech.h"
#include "FakeUrlOpener.h"
#include "MiniWindow.h"
#include "ShippedInstallation.h"
#include "TestRegistry.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

// The menu's 检查更新 on a desktop without a browser: the desktop takes no address, or takes
// it and gives up on it a moment later; either way a box says the page did not open.
class WebPageNotOpenedTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void updatePageThatDoesNotOpenIsSaidInABox_data()
    {
        QTest::addColumn<bool>("later");
        QTest::newRow("at once") << false;
        QTest::newRow("later") << true;
    }
    void updatePageThatDoesNotOpenIsSaidInABox()
    {
        QFETCH(bool, later);
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        auto urls = std::make_unique<FakeUrlOpener>();
        auto boxes = std::make_unique<FakeMessageBoxes>();
        // The references are taken before the moves below, which leave both pointers empty;
        // through them the test sets the fault and reads what was recorded.
        FakeUrlOpener &opener = *urls;
        FakeMessageBoxes &shown = *boxes;
        (later ? opener.givesUpLater : opener.refusesAtOnce) = true;
        DictionaryProgram program(root.path() + "/", std::make_unique<FakeSpeech>());
        program.useWebOutside(std::move(urls), std::move(boxes));
        QVERIFY2(program.start(), qPrintable(program.error()));

        QAction *update = program.commandWindow()->commandBar().action("MAIN:UP");
        QVERIFY(update);
        QCOMPARE(update->text(), QString("检查更新(&U)..."));
        update->trigger();
        // Waits because in the "later" row the failure comes only after trigger() has returned.
        QTRY_COMPARE(shown.shown.size(), 1);
        // A failed address is still recorded, and it is tried only once.
        QCOMPARE(opener.opened, QStringList{"https://www.yomira.example/update/"});
        QCOMPARE(shown.shown.first().title, QString("Yomira"));
        QCOMPARE(shown.shown.first().text,
                 QString("无法打开“https://www.yomira.example/update/”：没有可以打开它的程序。"));
    }
};

YOMIRA_TEST(WebPageNotOpenedTest)
#include "tst_WebPageNotOpened.moc"
