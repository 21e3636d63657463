#include "StartupWindow.h"
#include "TestRegistry.h"
#include "UserControl1.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QImage shownPicture(const StartupWindow &window)
{
    const auto *panel = window.findChild<UserControl1 *>();
    return panel ? panel->picture() : QImage();
}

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

    // Covering a main window while it draws: the start-up window lies over the whole of it,
    // wherever it is put, with the picture in its middle.
    void coversTheWindowWhereverItGoes()
    {
        QWidget main;
        main.setGeometry(100, 80, 900, 600);
        StartupWindow window("Yomira");
        window.show();
        window.cover(&main);
        QCOMPARE(window.geometry(), main.geometry());
        main.show();
        QTRY_COMPARE(window.geometry(), main.frameGeometry());
        main.setGeometry(40, 30, 700, 500);
        QTRY_COMPARE(window.geometry(), main.frameGeometry());
        const auto *panel = window.findChild<UserControl1 *>();
        QVERIFY(panel);
        QCOMPARE(panel->geometry().center(), window.rect().center());
    }
};

YOMIRA_TEST(StartupWindowTest)
#include "tst_StartupWindow.moc"
