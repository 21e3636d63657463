#include "StartupWindow.h"
#include "TestRegistry.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Waits until the X server has done everything the program asked of it so far, without
// letting the program's events run (so the program draws nothing meanwhile).
void serverCatchesUp()
{
    std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
}

// What the screen shows in `area`, read from the X server.
QImage screen(const QRect &area)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(area.x()), int16_t(area.y()),
                         uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr);
    if (!reply)
        return QImage();
    const QImage image = QImage(xcb_get_image_data(reply), area.width(), area.height(), QImage::Format_RGB32).copy();
    std::free(reply);
    return image;
}

// A pane of the main window that has not drawn its page: plain white.
class Pane : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
};

} // namespace

// The start-up picture over a main window as the X server shows it, without a window manager
// (which then places and stacks nothing): from the moment the window appears until the
// picture is taken away, the screen shows in the window only the picture, where it stood
// before the window came, and the dark area around it.
class StartupCoverX11Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(connection(), "no X display: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    }

    void theWindowShowsOnlyThePictureUntilItIsTakenAway()
    {
        StartupWindow startup("Yomira");
        startup.showOnScreen();
        const QRect place = startup.geometry();
        const QImage picture = screen(place);
        QWidget main;
        main.resize(600, 400);
        (new Pane(&main))->setGeometry(main.rect());
        startup.cover(&main);
        main.show();

        // Mapped, not drawn yet: the window system fills it, the small window lies above it.
        serverCatchesUp();
        const QPoint corner = main.geometry().topLeft() + QPoint(3, 3);
        QCOMPARE(screen(QRect(corner, QSize(1, 1))).pixelColor(0, 0), StartupWindowCover::curtainColour());
        QCOMPARE(screen(place), picture);

        // Drawn: the window shows the picture itself, and the small window is gone.
        QTRY_VERIFY(!startup.isVisible());
        serverCatchesUp();
        QCOMPARE(screen(QRect(corner, QSize(1, 1))).pixelColor(0, 0), StartupWindowCover::curtainColour());
        QCOMPARE(screen(place), picture);

        startup.close();
        QTRY_COMPARE(screen(QRect(place.center(), QSize(1, 1))).pixelColor(0, 0), QColor(Qt::white));
    }
};

YOMIRA_TEST(StartupCoverX11Test)
#include "tst_StartupCoverX11.moc"
