#include "AboutWindow.h"
#include "TestRegistry.h"

#include <QMessageBox>
#include <QTest>

// The About box that does not block: it shows the program's own texts, a second request
// raises the same box, and the exit commands' close() ends it.
class AboutWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsWithoutBlockingAndCloses()
    {
        QWidget owner;
        AboutWindow about("关于 Rekallo", "<h3>Rekallo</h3><p>背单词</p>", &owner);
        QVERIFY(!about.box());
        about.showAbout(); // returns at once: no test driver is needed to close it
        QMessageBox *box = about.box();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QString("关于 Rekallo"));
        QCOMPARE(box->text(), QString("<h3>Rekallo</h3><p>背单词</p>"));
        QVERIFY(!box->isModal());
        about.showAbout();
        QCOMPARE(about.box(), box);

        about.close();
        QTRY_VERIFY(!about.box()); // closed boxes are deleted
        about.close();              // closing again is harmless
    }
};

YOMIRA_TEST(AboutWindowTest)
#include "tst_AboutWindow.moc"
