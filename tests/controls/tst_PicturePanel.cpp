/*
 * Checks a panel whose face is a pixel image while its painting calls and mouse signals use twips,
 * 15 to the pixel. The tests drive a panel of their own through setters, paintPicture() or
 * delivered events, then read the result back from face(), from signals or from the saved
 * properties. No panel is shared between tests, so none relies on what another left behind.
 * Unpainted face is expected to be white.
 */
#include "MouseSend.h"
#include "TestRegistry.h"
#include "UserControl1.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives the 16 pixels 16 different colours: red grows with the column and green with the row, so
// pixel (3, 1) is (140, 60, 200). A copy shifted by a single pixel therefore fails the
// comparisons, and none of the colours is white, so painted and unpainted face can't be confused.
QImage checkerPicture()
{
    QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixelColor(x, y, QColor(40 * x + 20, 40 * y + 20, 200));
    return picture;
}

} // namespace

class PicturePanelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pictureIsStretchedOverTheWholeFace()
    {
        // A single row exactly as wide as the face leaves just the height to stretch. Red climbs
        // by 15 per column from 0 to 240, so blending between neighbouring columns would show up
        // as a wrong colour.
        QImage row(17, 1, QImage::Format_ARGB32_Premultiplied);
        for (int x = 0; x < 17; ++x)
            row.setPixelColor(x, 0, QColor(x * 15, 255 - x * 15, 128));
        UserControl1 panel;
        panel.resize(255 / 15, 4695 / 15);
        panel.setPicture(row);

        const QImage face = panel.face();
        QCOMPARE(face.size(), QSize(17, 313));
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < 17; ++x)
                QCOMPARE(face.pixelColor(x, y), row.pixelColor(x, 0));
    }

    void assigningThePictureAgainRepaintsAndMarksItChanged()
    {
        UserControl1 panel;
        panel.resize(8, 8);
        QSignalSpy changed(&panel, &UserControl1::propertyChanged);
        QImage red(1, 1, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        panel.setPicture(red);
        // Overpaints the face without touching the property: (0, 0) becomes (20, 20, 200).
        // Assigning the same red again must then repaint, so the setter can't skip an equal
        // picture. The two signals counted below belong to the two setPicture() calls;
        // paintPicture() adds none.
        panel.paintPicture(checkerPicture(), 0, 0);
        QVERIFY(panel.face().pixelColor(0, 0) != QColor(Qt::red));

        panel.setPicture(red);
        QCOMPARE(panel.face().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("Picture"));
    }

    void resizeWithoutPictureKeepsThePainting()
    {
        UserControl1 panel;
        panel.resize(4, 4);
        panel.paintPicture(checkerPicture(), 0, 0);
        panel.resize(6, 6);
        // Qt may hold back the resize event of a hidden widget until it is shown, so this makes
        // sure the new size is handled before the face is read.
        panel.show();
        QCOMPARE(panel.face().size(), QSize(6, 6));
        QCOMPARE(panel.face().pixelColor(3, 3), checkerPicture().pixelColor(3, 3));
        QCOMPARE(panel.face().pixelColor(5, 5), QColor(Qt::white));
    }

    void paintPictureCopiesTheSourceRectangle_data()
    {
        QTest::addColumn<bool>("withOpcode");
        QTest::newRow("nine arguments") << false;
        QTest::newRow("plain copy given") << true;
    }

    void paintPictureCopiesTheSourceRectangle()
    {
        QFETCH(bool, withOpcode);
        UserControl1 panel;
        panel.resize(10, 10);
        const QImage picture = checkerPicture();
        // Twips: the 2 x 2 pixels from (1, 1) of the picture to (5, 6) of the face.
        if (withOpcode)
            panel.paintPicture(picture, 75, 90, 30.0f, 30.0f, 15.0f, 15.0f, 30.0f, 30.0f,
                               QPainter::CompositionMode_Source);
        else
            panel.paintPicture(picture, 75, 90, 30.0f, 30.0f, 15.0f, 15.0f, 30.0f, 30.0f);
        const QImage face = panel.face();
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                QCOMPARE(face.pixelColor(5 + dx, 6 + dy), picture.pixelColor(1 + dx, 1 + dy));
        // Two pixels from column 5 cover columns 5 and 6, so 4 and 7 on either side must stay
        // white.
        QCOMPARE(face.pixelColor(4, 6), QColor(Qt::white));
        QCOMPARE(face.pixelColor(7, 6), QColor(Qt::white));
    }

    void paintPictureDefaultsToTheWholePictureAtItsOwnSize()
    {
        UserControl1 panel;
        panel.resize(10, 10);
        const QImage picture = checkerPicture();
        // 30 twips are 2 pixels, so the 4 x 4 picture lands on pixels 2 to 5 and pixel 6 is the
        // first one left white.
        panel.paintPicture(picture, 30, 30);
        QCOMPARE(panel.face().pixelColor(2, 2), picture.pixelColor(0, 0));
        QCOMPARE(panel.face().pixelColor(5, 5), picture.pixelColor(3, 3));
        QCOMPARE(panel.face().pixelColor(6, 6), QColor(Qt::white));
    }

    void paintingNothingPaintableLeavesTheFace()
    {
        UserControl1 panel;
        panel.resize(5, 5);
        const QImage before = panel.face();
        // Three ways to have nothing to paint: a null picture, a target width of 0 and a negative
        // source width.
        panel.paintPicture(QImage(), 0, 0);
        panel.paintPicture(checkerPicture(), 0, 0, 0.0f, 30.0f);
        panel.paintPicture(checkerPicture(), 0, 0, 30.0f, 30.0f, 0.0f, 0.0f, -15.0f, 15.0f);
        QCOMPARE(panel.face(), before);
    }

    void keyPressZeroedByTheContainerIsSwallowed_data()
    {
        QTest::addColumn<bool>("zeroIt");
        QTest::newRow("left as typed") << false;
        QTest::newRow("set to 0") << true;
    }

    void keyPressZeroedByTheContainerIsSwallowed()
    {
        QFETCH(bool, zeroIt);
        UserControl1 panel;
        int seen = -1;
        // The key arrives by reference, so writing 0 here reaches the emitting panel. That needs a
        // direct call, which Qt makes because both objects live in the same thread.
        connect(&panel, &UserControl1::KeyPress, this, [&](int &keyAscii) {
            seen = keyAscii;
            if (zeroIt)
                keyAscii = 0;
        });
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // A new key event starts out accepted. Clearing the flag first lets the last check tell a
        // swallowed key from one passed on.
        key.setAccepted(false);
        QApplication::sendEvent(&panel, &key);
        QCOMPARE(seen, int('a'));
        QCOMPARE(key.isAccepted(), zeroIt);
    }

    void mouseEventsCarryTwipsAndButtons()
    {
        UserControl1 panel;
        panel.resize(20, 20);
        QList<QList<float>> downs;
        QList<int> ups;
        connect(&panel, &UserControl1::mouseDown, this,
                [&](int &button, int &shift, float &x, float &y) {
                    downs.append({float(button), float(shift), x, y});
                });
        connect(&panel, &UserControl1::MouseUp, this,
                [&](int &button, int &, float &, float &) { ups.append(button); });
        MouseSend::press(&panel, QPoint(2, 3), Qt::RightButton);
        MouseSend::release(&panel, QPoint(2, 3), Qt::RightButton);
        QCOMPARE(downs.size(), 1);
        // The right button is reported as 2, no modifier as shift 0, and pixel (2, 3) as 30 and 45
        // twips.
        QCOMPARE(downs.at(0), (QList<float>{2, 0, 30, 45}));
        QCOMPARE(ups, QList<int>{2});
    }

    void savedStateHoldsOnlyAPicture()
    {
        UserControl1 fresh;
        QVERIFY(fresh.picture().isNull());
        QVERIFY(fresh.writeProperties().isEmpty());

        UserControl1 loaded;
        loaded.resize(4, 4);
        // Reading the properties must paint the face as well as store the picture, which the next
        // two checks test separately.
        loaded.readProperties({{QStringLiteral("Picture"), checkerPicture()}});
        QCOMPARE(loaded.face().pixelColor(0, 0), checkerPicture().pixelColor(0, 0));
        QCOMPARE(loaded.writeProperties().value(QStringLiteral("Picture")).value<QImage>(),
                 checkerPicture());
    }
};

YOMIRA_TEST(PicturePanelTest)
#include "tst_PicturePanel.moc"
