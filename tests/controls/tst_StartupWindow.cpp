#include "StartupWindow.h"
#include "TestRegistry.h"
#include "UserControl1.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

QImage shownPicture(const StartupWindow &window)
{
    const auto *panel = window.findChild<UserControl1 *>();
    return panel ? panel->picture() : QImage();
}

// A pane of the main window: plain white, counting its paints.
class Pane : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

} // namespace

// The start-up window of the dictionary program and the drill: the program's name first,
// then the merge's status pictures, which carry the ".sys" name of the shipped pictures.
class StartupWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheProgramsNameFirst()
    {
        const StartupWindow dictionary("Yomira", "日汉·汉日词典");
        const StartupWindow drill("Rekallo");
        QVERIFY(!shownPicture(dictionary).isNull());
        QVERIFY(shownPicture(dictionary) != shownPicture(drill));
        QCOMPARE(dictionary.pictureFile(), QString());
    }

    void statusPicturesByContent()
    {
        QTemporaryDir dir;
        QImage merging(40, 20, QImage::Format_RGB32);
        merging.fill(QColor(0x39, 0xb7, 0x67));
        const QString picture = dir.filePath("425.sys");
        QVERIFY(merging.save(picture, "BMP"));
        QFile broken(dir.filePath("427.sys"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();

        StartupWindow window("Rekallo");
        QVERIFY(window.setPictureFile(picture));
        QCOMPARE(window.pictureFile(), picture);
        QCOMPARE(shownPicture(window).pixelColor(5, 5), QColor(0x39, 0xb7, 0x67));

        // An unreadable or missing picture leaves the one shown.
        QVERIFY(!window.setPictureFile(broken.fileName()));
        QVERIFY(!window.setPictureFile(dir.filePath("426.sys")));
        QCOMPARE(window.pictureFile(), picture);
        QCOMPARE(shownPicture(window).pixelColor(5, 5), QColor(0x39, 0xb7, 0x67));
    }

    // Covering a main window while it draws: from its first picture on, the window shows the
    // start-up picture where the small window shows it on the screen, over everything it holds
    // (a child made later too), while what lies beneath goes on painting; the small window
    // goes once the window shows the picture, and closing it takes the picture away.
    void coverShowsThePictureInTheWindowWhereItStands()
    {
        StartupWindow startup("Yomira");
        startup.showOnScreen();
        QWidget main;
        main.resize(600, 400);
        auto *pane = new Pane(&main);
        pane->setGeometry(main.rect());
        startup.cover(&main);
        QCOMPARE(main.geometry().center(), startup.geometry().center()); // placed around the picture
        auto *later = new Pane(&main);
        later->setGeometry(main.rect());
        later->show();
        main.show();
        QTRY_VERIFY(!startup.isVisible());

        const QImage shown = main.grab().toImage();
        const QRect picture(main.mapFromGlobal(startup.geometry().topLeft()), startup.size());
        QCOMPARE(shown.copy(picture).convertToFormat(QImage::Format_RGB32), shownPicture(startup).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(shown.pixelColor(5, 5), StartupWindowCover::curtainColour());
        QCOMPARE(shown.pixelColor(main.width() - 5, main.height() - 5), StartupWindowCover::curtainColour());
        const int paints = pane->paints;
        pane->update();
        QTRY_VERIFY(pane->paints > paints);

        startup.close();
        QVERIFY(!startup.windowCover());
        QCOMPARE(main.grab().toImage().pixelColor(picture.center()), QColor(Qt::white));
    }

    // The picture keeps its place on the screen wherever the window is put around it, and is
    // drawn in the window's middle when that place lies outside the window.
    void thePictureKeepsItsPlaceOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("moveBy");
        QTest::addColumn<bool>("atItsPlace");
        QTest::newRow("where it was put") << QPoint(0, 0) << true;
        QTest::newRow("put a little elsewhere") << QPoint(-60, 40) << true;
        QTest::newRow("put away from the picture") << QPoint(2000, 0) << false;
    }
    void thePictureKeepsItsPlaceOnTheScreen()
    {
        QFETCH(QPoint, moveBy);
        QFETCH(bool, atItsPlace);
        StartupWindow startup("Yomira");
        startup.showOnScreen();
        QWidget main;
        main.resize(600, 400);
        startup.cover(&main);
        main.move(main.pos() + moveBy);
        main.show();
        const StartupWindowCover *cover = startup.windowCover();
        QVERIFY(cover);
        QTRY_COMPARE(cover->geometry(), main.rect());
        if (atItsPlace) {
            QCOMPARE(cover->pictureArea(), QRect(main.mapFromGlobal(startup.geometry().topLeft()), startup.size()));
        } else {
            QCOMPARE(cover->pictureArea().size(), startup.size());
            QCOMPARE(cover->pictureArea().center(), main.rect().center());
        }
    }

    // A start that fails before the window is shown closes the picture: the window keeps
    // nothing of it.
    void closingBeforeTheWindowShowsLeavesItClean()
    {
        StartupWindow startup("Yomira");
        QWidget main;
        main.resize(400, 300);
        startup.cover(&main);
        startup.close();
        QVERIFY(!startup.windowCover());
        QVERIFY(main.findChildren<StartupWindowCover *>().isEmpty());
    }
};

YOMIRA_TEST(StartupWindowTest)
#include "tst_StartupWindow.moc"
