/*
 * Drives a CBulletButton with simulated mouse and keyboard input and reads the result from look(),
 * which gives its frame, bullet and caption colour, and from its signals and the fake click sound.
 * Each test builds its own Menu, so focus, hover and play counts start afresh. The last tests need
 * no widget: they check the rectangles that BulletLayout::compute gives for the bullet and the
 * caption.
 */
#include "BulletLayout.h"
#include "CBulletButton.h"
#include "LauncherFakes.h"
#include "LauncherResources.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QWindow>
#include <QTest>

Q_DECLARE_METATYPE(CBulletButton::Frame)
Q_DECLARE_METATYPE(CBulletButton::Bullet)

namespace {

// A shown window with the button under test and a second one to hold the focus. The buttons are
// children of the window and are deleted with it; click is declared before the window, so it
// outlives the buttons that were given it.
struct Menu {
    FakeClickSound click;
    QWidget window;
    CBulletButton *button = new CBulletButton(click, &window);
    CBulletButton *other = new CBulletButton(click, &window);

    Menu()
    {
        // The bitmaps below are named by resource paths, so the resources must be loaded before
        // SetBitmaps.
        LauncherResources::ensureLoaded();
        window.resize(400, 100);
        button->setGeometry(10, 10, 350, 23);
        other->setGeometry(10, 40, 350, 23);
        button->setText(QStringLiteral("词库编辑器"));
        button->setTipText(QStringLiteral("tip\n"));
        button->setCaptionColour(QColor(236, 244, 238));
        button->SetBitmaps(QStringLiteral(":/launcher/IDB_BTNU.bmp"), QStringLiteral(":/launcher/IDB_BTNF.bmp"),
                           QStringLiteral(":/launcher/IDB_BTND.bmp"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, EventWaits::BoundMs));
        // Focus alone raises a button's edge, so it is parked on the other button to let the
        // tested one start flat.
        other->setFocus();
    }

    // The mouse onto a widget, and off it onto a bare part of the window.
    void enter(QWidget *widget) { QTest::mouseMove(widget, QPoint(5, 5)); }
    // The point lies outside both buttons, which end at x 359 and y 62.
    void leave() { QTest::mouseMove(&window, QPoint(395, 95)); }
};

// The result is in count, which is reset first; the returned colour is just the one passed in.
// Only exact matches count, so blended pixels at the edges of letters are left out.
QColor pixelColourCount(const QImage &image, const QColor &colour, int *count)
{
    *count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++*count;
    return colour;
}

} // namespace

// The menu buttons under the mouse and the keyboard.
class BulletButtonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hoverPlaysOnceAndOffersTheTip()
    {
        Menu menu;
        QSignalSpy entered(menu.button, &CBulletButton::hoverEntered);
        QSignalSpy left(menu.button, &CBulletButton::hoverLeft);
        menu.enter(menu.button);
        QTest::mouseMove(menu.button, QPoint(20, 10));
        QTest::mouseMove(menu.button, QPoint(40, 12));
        // Three moves inside the button make one entry: one sound and one signal, not one for each
        // move.
        QCOMPARE(menu.click.plays, 1);
        QCOMPARE(entered.size(), 1);
        QCOMPARE(entered.at(0).at(0).toString(), QStringLiteral("tip\n"));
        QCOMPARE(menu.button->look().frame, CBulletButton::Frame::Raised);
        QCOMPARE(menu.button->look().bullet, CBulletButton::Bullet::Focus);

        menu.leave();
        QCOMPARE(left.size(), 1);
        QCOMPARE(menu.button->look().frame, CBulletButton::Frame::Flat);
        QCOMPARE(menu.button->look().bullet, CBulletButton::Bullet::Normal);
        menu.enter(menu.button);
        // Leaving re-arms the sound, so a second entry plays it again.
        QCOMPARE(menu.click.plays, 2);
    }

    void pressedCaptionIsRed()
    {
        Menu menu;
        QTest::mousePress(menu.button, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(menu.button->look().frame, CBulletButton::Frame::Sunken);
        QCOMPARE(menu.button->look().caption, QColor(255, 0, 0));
        // Drawn so, too.
        int red = 0;
        pixelColourCount(menu.button->grab().toImage(), QColor(255, 0, 0), &red);
        // A loose lower bound, since the number of pure red pixels depends on the font and its
        // smoothing.
        QVERIFY(red > 20);

        QTest::mouseRelease(menu.button, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(menu.button->look().frame, CBulletButton::Frame::Raised);
        QCOMPARE(menu.button->look().caption, QColor(236, 244, 238));
    }

    void disabledShowsItsBulletAndIgnoresPressing()
    {
        Menu menu;
        menu.button->setEnabled(false);
        QTest::mousePress(menu.button, Qt::LeftButton, {}, QPoint(20, 10));
        const CBulletButton::Look look = menu.button->look();
        QCOMPARE(look.bullet, CBulletButton::Bullet::Disabled);
        QVERIFY(look.embossed);
        // The caption keeps its normal colour; had the press been taken it would be red, as in
        // pressedCaptionIsRed.
        QCOMPARE(look.caption, QColor(236, 244, 238));
    }

    void clicksSendOneCommandEach_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("commands");
        QTest::newRow("a click, without the focus before") << false << 1;
        QTest::newRow("a double click") << true << 1;
    }
    void clicksSendOneCommandEach()
    {
        QFETCH(bool, doubleClick);
        QFETCH(int, commands);
        Menu menu;
        QSignalSpy clicked(menu.button, &CBulletButton::clicked);
        // Through the window, as the desktop delivers them: a double click is press, release,
        // press (with the double-click event), release.
        QWindow *window = menu.window.windowHandle();
        // The events go to the window, so the point is given in its coordinates: (20, 10) on the
        // button is (30, 20) there.
        const QPoint onButton = menu.button->mapTo(&menu.window, QPoint(20, 10));
        if (doubleClick)
            QTest::mouseDClick(window, Qt::LeftButton, {}, onButton);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, onButton);
        // The second press of a double click must not send another command, so both rows expect 1.
        QCOMPARE(clicked.size(), commands);
        QVERIFY(menu.button->hasFocus());
        // The next click after a double click counts again.
        QTest::mouseClick(window, Qt::LeftButton, {}, onButton);
        QCOMPARE(clicked.size(), commands + 1);
    }

    void focusRaisesTheEdge()
    {
        Menu menu;
        menu.button->setFocus();
        QCOMPARE(menu.button->look().frame, CBulletButton::Frame::Raised);
        QCOMPARE(menu.button->look().bullet, CBulletButton::Bullet::Focus);
        // Space, Return or Enter on the button with the focus start its entry, as a click does.
        QSignalSpy clicked(menu.button, &CBulletButton::clicked);
        // The spy is never cleared, so the counts below add up: one more for each key.
        QTest::keyClick(menu.button, Qt::Key_Space);
        QCOMPARE(clicked.size(), 1);
        QTest::keyClick(menu.button, Qt::Key_Return);
        QCOMPARE(clicked.size(), 2);
        QTest::keyClick(menu.button, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicked.size(), 3);
        menu.other->setFocus();
        // The mouse has not been over this button, so losing the focus is enough to flatten it.
        QCOMPARE(menu.button->look().frame, CBulletButton::Frame::Flat);
    }

    void missingFocusBulletShowsTheNormalOne()
    {
        Menu menu;
        // A bitmap that cannot be loaded makes SetBitmaps return false, but the normal one is
        // still taken. The focus bullet set by Menu is not kept, so the focused button falls back
        // to the normal bullet.
        QVERIFY(!menu.button->SetBitmaps(QStringLiteral(":/launcher/IDB_BTNU.bmp"), QStringLiteral(":/launcher/none.bmp")));
        menu.button->setFocus();
        QCOMPARE(menu.button->look().bullet, CBulletButton::Bullet::Normal);
    }

    void bulletLayout_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("bullet");
        QTest::addColumn<QPoint>("source");
        QTest::addColumn<QRect>("caption");
        const QRect content(5, 2, 340, 19);
        // Worked from the 6 by 6 bullet and the 55 by 16 caption text passed below: x is 5 + 55
        // and a gap of 5, y is 2 + (19 - 6) / 2 = 8 in whole numbers.
        QTest::newRow("0: right of the caption") << 0 << QRect(65, 8, 6, 6) << QPoint(0, 0) << content;
        // The caption gives up the bullet's width and the gap: it starts at 5 + 6 + 5 = 16 and is
        // 340 - 11 = 329 wide.
        QTest::newRow("1: left, caption after it") << 1 << QRect(5, 8, 6, 6) << QPoint(0, 0) << QRect(16, 2, 329, 19);
        // Centred across the content: 5 + (340 - 6) / 2 = 172.
        QTest::newRow("2: top centre") << 2 << QRect(172, 2, 6, 6) << QPoint(0, 0) << content;
        // y fits the text height and the same gap, 2 + 16 + 5 = 23, which is below the content's
        // last row, 20.
        QTest::newRow("3: below the caption") << 3 << QRect(172, 23, 6, 6) << QPoint(0, 0) << content;
        // An unknown mode is no error: the bullet goes to the top left corner and the caption
        // keeps the whole content.
        QTest::newRow("other: the corner") << 9 << QRect(5, 2, 6, 6) << QPoint(0, 0) << content;
    }
    void bulletLayout()
    {
        QFETCH(int, mode);
        QFETCH(QRect, bullet);
        QFETCH(QPoint, source);
        QFETCH(QRect, caption);
        const BulletLayout layout = BulletLayout::compute(mode, QRect(5, 2, 340, 19), QSize(6, 6), QSize(55, 16));
        QCOMPARE(layout.bullet, bullet);
        QCOMPARE(layout.source, source);
        QCOMPARE(layout.caption, caption);
    }

    void largeBulletIsCroppedToItsPlace()
    {
        const BulletLayout layout = BulletLayout::compute(1, QRect(0, 0, 100, 10), QSize(8, 20), QSize());
        // The bullet is 20 high in a place of 10, so its middle is shown: (20 - 10) / 2 = 5 rows
        // are skipped at the top and as many are cut at the bottom. The width of 8 fits and stays
        // whole.
        QCOMPARE(layout.source, QPoint(0, 5));
        QCOMPARE(layout.bullet, QRect(0, 0, 8, 10));
    }
};

YOMIRA_TEST(BulletButtonTest)
#include "tst_BulletButton.moc"
