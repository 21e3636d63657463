#include "Database.h"
#include "HeldDatabase.h"
#include "InstalledPrograms.h"
#include "TestRegistry.h"
#include "X11Desktop.h"
#include "dictfile/DictionaryMerge.h"
#include "install/InstallSettings.h"

#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The start-up window's size; the program puts it in the middle of the screen.
const QSize PictureSize(420, 180);

// What the X server shows: the screen's middle, where the start-up picture stands, and the
// windows of a program.
class Screen
{
public:
    Screen()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_root = screen->root;
        m_middle = QRect(QPoint((screen->width_in_pixels - PictureSize.width()) / 2,
                                (screen->height_in_pixels - PictureSize.height()) / 2),
                         PictureSize);
        m_pidAtom = atom("_NET_WM_PID");
    }
    ~Screen() { xcb_disconnect(m_connection); }

    QImage middle() const
    {
        xcb_get_image_reply_t *reply = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(m_middle.x()),
                          int16_t(m_middle.y()), uint16_t(m_middle.width()), uint16_t(m_middle.height()), ~0u),
            nullptr);
        if (!reply)
            return QImage();
        const QImage image = QImage(xcb_get_image_data(reply), m_middle.width(), m_middle.height(),
                                    QImage::Format_RGB32)
                                 .copy();
        std::free(reply);
        return image;
    }

    // The sizes of the program's windows that are on the screen (top-level windows, or the
    // windows a window manager has framed).
    QList<QSize> shownWindowsOf(qint64 pid) const
    {
        QList<QSize> shown;
        for (const xcb_window_t top : children(m_root)) {
            QList<xcb_window_t> windows = children(top);
            windows << top;
            for (const xcb_window_t window : windows) {
                if (!isOf(window, pid))
                    continue;
                xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                    m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
                xcb_get_geometry_reply_t *geometry =
                    xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
                if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                    shown << QSize(geometry->width, geometry->height);
                std::free(attributes);
                std::free(geometry);
            }
        }
        return shown;
    }

    // Where the window's top left corner is on the screen.
    QPoint placeOf(xcb_window_t window) const
    {
        xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        const QPoint place = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
        std::free(reply);
        return place;
    }

    // Moves the window as the user (or a window manager on the user's behalf) does.
    void move(xcb_window_t window, QPoint to) const
    {
        const uint32_t values[] = {uint32_t(to.x()), uint32_t(to.y())};
        xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    QList<xcb_window_t> children(xcb_window_t window) const
    {
        QList<xcb_window_t> windows;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        if (tree) {
            const xcb_window_t *first = xcb_query_tree_children(tree);
            windows = QList<xcb_window_t>(first, first + xcb_query_tree_children_length(tree));
        }
        std::free(tree);
        return windows;
    }

    bool isOf(xcb_window_t window, qint64 pid) const
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool ours = reply && xcb_get_property_value_length(reply) == 4
            && *static_cast<const uint32_t *>(xcb_get_property_value(reply)) == uint32_t(pid);
        std::free(reply);
        return ours;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    QRect m_middle;
    xcb_atom_t m_pidAtom;
};

// Whether `shown` is `picture`, but for a few pixels a colour step or two off.
bool samePicture(const QImage &shown, const QImage &picture)
{
    if (shown.size() != picture.size())
        return false;
    int different = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = picture.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8
                || std::abs(qBlue(a) - qBlue(b)) > 8)
                ++different;
        }
    }
    return different < shown.width() * shown.height() / 100;
}

int rowCount(const QString &path)
{
    Database db;
    if (!db.open(path, Database::OpenMode::ReadOnly))
        return -1;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM zhubiao")).toInt();
}

} // namespace

// While the dictionary program rebuilds its merged dictionary, the start-up picture is on the
// screen with the status the merge reported: the window's thread draws it whatever the merge
// does meanwhile. Another program holding the user dictionary files keeps the merge going
// (it waits for them) until the picture has been seen.
class MergePictureX11Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(X11Desktop().connected(), "no X display: run under xvfb-run"); }

    void thePictureIsOnTheScreenWhileTheMergeRuns_data()
    {
        QTest::addColumn<bool>("underOpenbox");
        QTest::addColumn<QString>("damaged"); // what the rebuild mends
        for (const bool openbox : {false, true}) {
            const QByteArray desktop = openbox ? "openbox: " : "no window manager: ";
            QTest::newRow(QByteArray(desktop + "merged dictionary cut short").constData()) << openbox << "data.ymr";
            QTest::newRow(QByteArray(desktop + "signature of the merged set damaged").constData()) << openbox << "000.sys";
        }
    }
    void thePictureIsOnTheScreenWhileTheMergeRuns()
    {
        QFETCH(bool, underOpenbox);
        QFETCH(QString, damaged);
        X11Desktop desktop;
        Openbox openbox;
        if (underOpenbox)
            QVERIFY(openbox.start(desktop));
        InstalledPrograms installation;
        QVERIFY(installation.make({"Yomira"}));

        // Three user dictionaries, merged once as a start before this one left them.
        const QString dict = installation.filePath("Shelvar/dict/");
        QStringList files{dict + "Nyumon.YOMIRA"};
        for (const char *name : {"Nyumon2.YOMIRA", "Nyumon3.YOMIRA"}) {
            QVERIFY(QFile::copy(files.first(), dict + name));
            files << dict + name;
        }
        const MergeFolders folders = MergeFolders::fromInstallRoot(installation.filePath(""));
        const auto password = InstallSettings::DictPassword(installation.filePath(""));
        QVERIFY(password);
        QCOMPARE(MergeUserDictionaries(folders, *password).kind, MergeOutcome::Rebuilt);
        const int rows = rowCount(folders.targetPath);
        QVERIFY(rows > 0);

        if (damaged == "data.ymr") {
            QVERIFY(QFile::resize(folders.targetPath, QFileInfo(folders.targetPath).size() / 2));
        } else {
            QFile signature(folders.signaturePath);
            QVERIFY(signature.open(QIODevice::ReadWrite));
            const qsizetype end = signature.readAll().indexOf("[END]");
            QVERIFY(end > 2);
            QByteArray noise(end / 2, Qt::Uninitialized);
            for (char &byte : noise)
                byte = char(QRandomGenerator::global()->bounded(0x80, 0x100));
            QVERIFY(signature.seek(0) && signature.write(noise) == noise.size());
        }

        std::vector<std::unique_ptr<HeldDatabase>> holders;
        for (const QString &file : files) {
            holders.push_back(std::make_unique<HeldDatabase>());
            QVERIFY(holders.back()->hold(file));
        }
        QProcess program;
        installation.start(program, "Yomira", {"YOMIRA_READY_MARK=1"});

        // While the merge waits for the files, the main window is up and shows a rebuild's
        // picture where the small start-up window showed the program's name: the small window
        // has gone, so the picture is the window's own drawing. Damaged data and a damaged
        // signature both show the picture of a rebuild after damage.
        QImage mending(installation.filePath("sys/428.sys"));
        QVERIFY(!mending.isNull());
        mending = mending.convertToFormat(QImage::Format_RGB32);
        const Screen screen;
        const auto windowShowsTheRebuild = [&] {
            const QList<QSize> shown = screen.shownWindowsOf(program.processId());
            if (shown.isEmpty() || shown.contains(PictureSize))
                return false;
            const QImage middle = screen.middle();
            return samePicture(middle, mending);
        };
        QTRY_VERIFY2(windowShowsTheRebuild(), "no rebuild picture in the main window while the merge ran");
        // The window answers meanwhile: moved, it draws the picture again where it stands.
        const xcb_window_t main = desktop.windowOf(program.processId());
        const QPoint before = screen.placeOf(main);
        screen.move(main, before + QPoint(40, 30));
        QTRY_VERIFY2(screen.placeOf(main) != before && windowShowsTheRebuild(),
                     "the picture did not keep its place when the window was moved while the merge ran");
        for (const auto &holder : holders)
            holder->letGo();

        QVERIFY(InstalledPrograms::waitUntilReady(program));
        InstalledPrograms::end(program);
        // The merge was still waiting for the files when the picture was seen: it merged them all.
        QCOMPARE(rowCount(folders.targetPath), rows);
    }
};

YOMIRA_TEST(MergePictureX11Test)
#include "tst_MergePictureX11.moc"
