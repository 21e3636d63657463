#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Sees every open of the files it watches, by any process (inotify). A FIFO is different:
// its open waits for a writer before it is reported, so a reader waiting there is found by
// a writer's open that does not wait (it fails while there is no reader).
class OpenWatch
{
public:
    OpenWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool watch(const QString &path)
    {
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
        if (wd < 0)
            return false;
        m_paths.insert(wd, path);
        return true;
    }

    // The watched files opened since the last call.
    QStringList opened()
    {
        QStringList files;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                const QString path = m_paths.value(event->wd);
                if (!files.contains(path))
                    files.append(path);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return files;
    }

    static bool fifoHasReader(const QString &path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false; // ENXIO: nobody has it open for reading
        ::close(fd);
        return true;
    }

private:
    int m_fd;
    QHash<int, QString> m_paths;
};

QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

// Markup that names `url` in every way an entry can make the browser load something.
QString namingMarkup(const QString &url)
{
    return QStringLiteral("<p id=entry>明日</p>"
                          "<img src=\"%1\">"
                          "<iframe src=\"%1\"></iframe>"
                          "<frameset><frame src=\"%1\"></frameset>"
                          "<object data=\"%1\"></object>"
                          "<embed src=\"%1\">"
                          "<video src=\"%1\"></video>"
                          "<audio src=\"%1\"></audio>"
                          "<link rel=stylesheet href=\"%1\">"
                          "<div style=\"background:url('%1')\">x</div>")
        .arg(url);
}

} // namespace

// A pane loads regular files of the installation folder and nothing else: content that names
// a file outside it, a device or a FIFO (directly or by a link) has the browser open nothing,
// and its entry shows at once.
class PaneLocalFilesTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;
    QTemporaryDir m_outside;
    QString m_control; // a picture of the installation, which the pane does load

    QString outside(const QString &name) const { return m_outside.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_outside.isValid());
        QFile secret(outside(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("root:x:0:0:secret\n");
        secret.close();
        QVERIFY(::mkfifo(QFile::encodeName(outside(QStringLiteral("fifo"))).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(m_fixture.folder() + QStringLiteral("/fifo.htm")).constData(), 0600) == 0);
        QVERIFY(QFile::link(outside(QStringLiteral("secret.txt")), m_fixture.folder() + QStringLiteral("/link.htm")));
        QVERIFY(QFile::link(outside(QStringLiteral("fifo")), m_fixture.folder() + QStringLiteral("/fifolink.htm")));
        // A device of its own (the zero device's numbers), so no other program's opens count.
        if (::mknod(QFile::encodeName(outside(QStringLiteral("zero"))).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            qWarning("no device node (not root): the device row names /dev/zero but cannot watch it");
        m_control = m_fixture.folder() + QStringLiteral("/control.png");
        QFile control(m_control);
        QVERIFY(control.open(QIODevice::WriteOnly));
        control.write("not a picture");
    }

    void contentOpensNothingOutside_data()
    {
        QTest::addColumn<QString>("named");   // what the content names
        QTest::addColumn<QString>("watched"); // the file that must not be opened

        QTest::newRow("regular file outside") << outside("secret.txt") << outside("secret.txt");
        QTest::newRow("device") << (QFile::exists(outside("zero")) ? outside("zero") : QStringLiteral("/dev/zero"))
                                << outside("zero");
        QTest::newRow("FIFO outside") << outside("fifo") << outside("fifo");
        QTest::newRow("FIFO inside") << m_fixture.folder() + "/fifo.htm" << m_fixture.folder() + "/fifo.htm";
        QTest::newRow("link pointing outside") << m_fixture.folder() + "/link.htm" << outside("secret.txt");
        QTest::newRow("link to a FIFO") << m_fixture.folder() + "/fifolink.htm" << outside("fifo");
        QTest::newRow("path leading out") << m_fixture.folder() + "/../" + QFileInfo(m_outside.path()).fileName()
                                                 + "/secret.txt"
                                          << outside("secret.txt");
    }

    void contentOpensNothingOutside()
    {
        QFETCH(QString, named);
        QFETCH(QString, watched);
        struct stat status {};
        const bool fifo = ::stat(QFile::encodeName(watched).constData(), &status) == 0 && S_ISFIFO(status.st_mode);

        auto pane = m_fixture.openPane(m_fixture.writePage(QStringLiteral("entry.htm"), QStringLiteral("x")));
        QVERIFY(pane);
        OpenWatch watch;
        const bool watching = QFileInfo::exists(watched) && watch.watch(watched);
        QVERIFY(watch.watch(m_control));

        // The installation's picture last: once the browser has opened it, it has started on
        // everything named before it.
        pane->setBodyHtml(namingMarkup(fileUrl(named)) + QStringLiteral("<img src=\"%1\">").arg(fileUrl(m_control)));
        QStringList opened;
        bool readerSeen = false;
        const auto look = [&] {
            opened += watch.opened();
            readerSeen = readerSeen || (fifo && OpenWatch::fifoHasReader(watched));
            return opened.contains(m_control) && pane->isSynced();
        };
        QVERIFY(PaneFixture::waitUntil(look, 30000));
        // A moment for loads started beside the picture to reach their open.
        PaneFixture::waitUntil([&] { look(); return false; }, 500);

        QVERIFY(!readerSeen);
        if (watching)
            QVERIFY2(!opened.contains(watched), qPrintable(watched + QStringLiteral(" was opened")));
        // The entry shows, whole, with the refused frames in it.
        QVERIFY(PaneFixture::answerTo([&](auto answer) { pane->fetchVisibleText(answer); }).contains(QStringLiteral("明日")));
    }

    void ownFilesStillLoad()
    {
        // Frames and pictures of the installation's own pages still load.
        m_fixture.writePage(QStringLiteral("inner.htm"), QStringLiteral("<p>inner page</p>"));
        auto pane = m_fixture.openPane(m_fixture.writePage(
            QStringLiteral("outer.htm"), QStringLiteral("<iframe id=f src=\"inner.htm\"></iframe>")));
        QVERIFY(pane);
        const QString inner = m_fixture.folder() + QStringLiteral("/inner.htm");
        OpenWatch watch;
        QVERIFY(watch.watch(m_control));
        QVERIFY(watch.watch(inner));
        pane->setBodyHtml(QStringLiteral("<iframe src=\"inner.htm\"></iframe><img src=\"%1\">").arg(fileUrl(m_control)));
        QStringList opened;
        QVERIFY(PaneFixture::waitUntil(
            [&] { opened += watch.opened(); return opened.contains(m_control) && opened.contains(inner); }, 30000));
    }
};

YOMIRA_TEST(PaneLocalFilesTest)
#include "tst_PaneLocalFiles.moc"
