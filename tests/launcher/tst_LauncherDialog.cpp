/*
 * Builds a small installation disc in a temporary folder, opens the launcher dialog on it and
 * checks what the user would see and what would be started. Disc writes the files, Outside holds
 * the fakes and passes their addresses to the dialog in a LauncherEnvironment, and Menu ties the
 * two to a dialog. The dialog has to go through OnInitDialog before it is shown; when that returns
 * false, the box recorded by the fake tells why. Effects are read back from the fakes and the
 * fonts folder, and time stands still unless the ManualClock is moved.
 */
#include "CBulletButton.h"
#include "CColorStatic.h"
#include "CHyperLink.h"
#include "CLauncherDlg.h"
#include "FakeMessageBoxes.h"
#include "FakeProgramStarter.h"
#include "FakeUrlOpener.h"
#include "FifoWatch.h"
#include "LauncherFakes.h"
#include "ManualClock.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A disc: the setup file with `entries` programs, the background picture, the link picture,
// the installation's settings, the symbol font and the programs.
class Disc
{
public:
    // The setup file's name is a parameter because the dialog picks it by locale: setupNT.ini
    // suits the default en_US, setupGBNT.ini a zh_CN desktop.
    explicit Disc(int entries, const QString &setupName = QStringLiteral("setupNT.ini"))
    {
        QByteArray setup = "[CAPTION]\r\nAUTODEMO=\r\nBKPICTURE=Setup\\menu.bmp\r\nCOMPANY=x\r\nSYSTEM=QA\r\n"
                           "BTNCOLOR=236,244,238\r\nCOPYRIGHT=\r\n\r\n";
        for (int i = 0; i < entries; ++i) {
            // For i = 1 this gives the name 程序 1, the program ./bin/prog1 and a tip of two lines,
            // 提示 1 and 第二行. The empty line at the end closes the tip, so the next [SETUPINF] is
            // read as a new entry.
            setup += "[SETUPINF]\r\nSOFTNAME=程序 " + QByteArray::number(i) + "\r\nFILENAME=./bin/prog"
                + QByteArray::number(i) + "\r\nTIPINF=\r\n提示 " + QByteArray::number(i) + "\r\n第二行\r\n\r\n";
            write(QStringLiteral("bin/prog%1").arg(i), "#!/bin/sh\n", true);
        }
        write(setupName, setup);
        write(QStringLiteral("yomira.ini"), "[Web]\nHome=https://maker.example/\n[Maker]\nName=Orvane\nEmail=m@x\n");
        write(QStringLiteral("Setup/Orvane Symbol.TTF"), "font");
        // The dialog takes its size from this picture: oneButtonPerEntry expects a window of
        // exactly 463 x 397. In the same way the link is expected to be 110 x 21, the size of the
        // picture below.
        picture(QStringLiteral("Setup/menu.bmp"), QSize(463, 397));
        picture(QStringLiteral("KELMARIS.BMP"), QSize(110, 21));
    }

    // Ends in a slash because file names are appended to it directly, here and in the tests.
    QString root() const { return m_folder.path() + QLatin1Char('/'); }
    // Lies inside the temporary folder, so a font the launcher installs never reaches the user's
    // own fonts and disappears with the disc. Nothing here creates it, so a font found there was
    // put there by the launcher.
    QString fonts() const { return root() + QStringLiteral("home/fonts"); }

    // QVERIFY returns from this helper alone: when the file can't be opened the test is marked as
    // failed, but the caller carries on with its next step.
    void write(const QString &name, const QByteArray &bytes, bool executable = false)
    {
        // QFile does not create missing folders, so those of names such as bin/prog0 are made
        // first; mkpath also succeeds when they exist already.
        QDir().mkpath(QFileInfo(root() + name).absolutePath());
        QFile file(root() + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeUser);
    }
    void picture(const QString &name, const QSize &size)
    {
        QDir().mkpath(QFileInfo(root() + name).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(40, 40, 48));
        QVERIFY(image.save(root() + name, "BMP"));
    }

private:
    QTemporaryDir m_folder;
};

// The fakes for what the launcher reaches outside itself. The environment keeps plain pointers to
// these members, so an Outside must outlive the dialog made from it and must stay at the same
// address.
struct Outside {
    FakeMessageBoxes boxes;
    FakeProgramStarter programs;
    FakeUrlOpener urls;
    FakeMachineRestart restart;
    FakeClickSound click;
    FakeFontCache fontCache;
    FakeInstallerWindows windows;
    ManualClock clock;

    LauncherEnvironment environment(const Disc &disc, const QString &locale = QStringLiteral("en_US"))
    {
        LauncherEnvironment env;
        env.appFolder = disc.root();
        env.fontsFolder = disc.fonts();
        env.locale = QLocale(locale);
        env.programTitle = QStringLiteral("Autovela");
        env.boxes = &boxes;
        env.programs = &programs;
        env.urls = &urls;
        env.restart = &restart;
        env.click = &click;
        env.fontCache = &fontCache;
        env.installerWindows = &windows;
        // Timers and clock both come from the one ManualClock, so they can't disagree about the
        // time. The lambda holds this, one more reason not to move or copy an Outside that is in
        // use.
        env.timers = clock.factory();
        env.clock = [this] { return clock.now(); };
        return env;
    }
};

// A disc with `entries` programs, and its menu set up and shown.
struct Menu {
    // The order of the members matters: the dialog is built from the environment, which needs the
    // disc and the fakes, so it comes last. It is also destroyed first, while the things it points
    // to still exist.
    Disc disc;
    Outside outside;
    CLauncherDlg dialog;

    explicit Menu(int entries) : disc(entries), dialog(outside.environment(disc)) {}

    // Gives false without showing anything when OnInitDialog refuses. Otherwise it waits until the
    // window is really on the screen, so that the mouse and key events sent next find an exposed
    // window.
    bool show()
    {
        if (!dialog.OnInitDialog())
            return false;
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog, EventWaits::BoundMs);
    }
};

} // namespace

// The launcher's window: its buttons for the entries of the setup file, the status line, the
// link, and what ends it before it shows.
class LauncherDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneButtonPerEntry_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
        QTest::newRow("eight") << 8;
    }
    void oneButtonPerEntry()
    {
        QFETCH(int, entries);
        Menu menu(entries);
        QVERIFY(menu.show());
        CLauncherDlg &dialog = menu.dialog;
        QVERIFY(menu.outside.boxes.shown.isEmpty());
        QCOMPARE(dialog.size(), QSize(463, 397));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Install Tessaro SoftWare"));
        // Goes through the slots beyond the entries too, as those buttons exist but must stay
        // hidden. The rows are 28 pixels apart: slot 2 stands at 140 + 56 = 196, and slot 7 at 336
        // ends at 359, above the status line at 370.
        for (int slot = 0; slot < CLauncherDlg::ButtonCount; ++slot) {
            CBulletButton *button = dialog.button(slot);
            QCOMPARE(button->isVisible(), slot < entries);
            if (slot < entries) {
                QCOMPARE(button->text(), QStringLiteral("程序 %1").arg(slot));
                // The CR LF line ends of the setup file arrive as single line feeds, and the last
                // tip line keeps its own.
                QCOMPARE(button->tipText(), QStringLiteral("提示 %1\n第二行\n").arg(slot));
                QCOMPARE(button->geometry(), QRect(95, 140 + 28 * slot, 350, 23));
                QCOMPARE(button->look().caption, QColor(236, 244, 238));
            }
        }
        QCOMPARE(dialog.statusLine()->text(), QStringLiteral("<==请选择。"));
        // 370 + 27 = 397, so the line ends exactly at the bottom edge of the window.
        QCOMPARE(dialog.statusLine()->geometry(), QRect(9, 370, 243, 27));
        QCOMPARE(dialog.webLink()->geometry(), QRect(325, 370, 110, 21));
        QVERIFY(!dialog.webLink()->pixmap().isNull());
    }

    void chineseDesktopReadsItsOwnFile()
    {
        // This disc holds setupGBNT.ini alone, so picking the other name would already make
        // OnInitDialog fail.
        const Disc disc(2, QStringLiteral("setupGBNT.ini"));
        Outside outside;
        CLauncherDlg dialog(outside.environment(disc, QStringLiteral("zh_CN")));
        QVERIFY(dialog.OnInitDialog());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("安装“Tessaro”系列软件"));
        // The dialog is never shown here, so isVisible() would be false for any button;
        // isVisibleTo() asks whether the button would appear together with the dialog.
        QVERIFY(dialog.button(1)->isVisibleTo(&dialog));
    }

    // In the text column %1 is replaced by the disc's folder, known only once the test has made
    // it. The breakage word selects the damage; "garbage" has no branch of its own and falls to
    // the last else.
    void endsBeforeShowing_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // below the disc folder
        QTest::newRow("no setup file") << "setup" << "读取文件出错:" << "在当前目录下找不到 %1setupNT.ini 文件!";
        // Not waited on: a disc unpacked from an archive may hold one.
        QTest::newRow("setup file a FIFO") << "fifo" << "读取文件出错:" << "在当前目录下找不到 %1setupNT.ini 文件!";
        QTest::newRow("no background picture") << "picture" << "文件不存在!" << "%1Setup/menu.bmp";
        QTest::newRow("background picture a folder") << "folder" << "文件不存在!" << "%1Setup/menu.bmp";
        QTest::newRow("background picture no picture") << "garbage" << "文件格式有误!" << "%1Setup/menu.bmp";
    }
    void endsBeforeShowing()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // The disc is made whole first and then damaged in one place, so the box can come from
        // that damage alone.
        Disc disc(3);
        const QString picture = disc.root() + QStringLiteral("Setup/menu.bmp");
        const QString setup = disc.root() + QStringLiteral("setupNT.ini");
        if (breakage == QLatin1String("setup"))
            QFile::remove(setup);
        else if (breakage == QLatin1String("fifo"))
            QVERIFY(FifoWatch::putFifoAt(setup));
        else if (breakage == QLatin1String("picture"))
            QFile::remove(picture);
        else if (breakage == QLatin1String("folder"))
            QVERIFY(QFile::remove(picture) && QDir().mkpath(picture));
        else
            disc.write(QStringLiteral("Setup/menu.bmp"), "not a picture");
        Outside outside;
        CLauncherDlg dialog(outside.environment(disc));
        // The watch has to be in place before OnInitDialog, and finish() comes before its result
        // is asked for. Opening a FIFO to read normally blocks until somebody writes to it, which
        // would hang the launcher. In the rows without a FIFO the watch must simply report
        // nothing.
        FifoWatch watch(setup);
        QVERIFY(!dialog.OnInitDialog());
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the launcher waited on the FIFO");
        QCOMPARE(outside.boxes.shown.size(), 1);
        QCOMPARE(outside.boxes.shown.at(0).title, title);
        // Both sides are cleaned so that a doubled slash or a ./ left from joining the folder and
        // the name makes no difference.
        QCOMPARE(QDir::cleanPath(outside.boxes.shown.at(0).text), QDir::cleanPath(text.arg(disc.root())));
        // The title stands before anything is read.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Install Tessaro SoftWare"));
    }

    // A link picture that is missing, or a FIFO (never waited on), leaves the link empty.
    void missingLinkPictureSaysNothing_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("missing") << false;
        QTest::newRow("a FIFO") << true;
    }
    void missingLinkPictureSaysNothing()
    {
        QFETCH(bool, fifo);
        Menu menu(1);
        const QString picture = menu.disc.root() + QStringLiteral("KELMARIS.BMP");
        QFile::remove(picture);
        if (fifo)
            QVERIFY(FifoWatch::putFifoAt(picture));
        // Set up before show(), because the link picture is loaded while the menu is being
        // prepared.
        FifoWatch watch(picture);
        QVERIFY(menu.show());
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the launcher waited on the FIFO");
        QVERIFY(menu.outside.boxes.shown.isEmpty());
        QVERIFY(menu.dialog.webLink()->pixmap().isNull());
    }

    void statusLineFollowsTheMouse()
    {
        Menu menu(3);
        QVERIFY(menu.show());
        // Entering button 1 puts its tip in the status line and plays the click once. The second
        // move goes to x = 20, left of the buttons that begin at x = 95, so the pointer is over
        // bare dialog and the prompt returns.
        QTest::mouseMove(menu.dialog.button(1), QPoint(20, 10));
        QCOMPARE(menu.dialog.statusLine()->text(), QStringLiteral("提示 1\n第二行\n"));
        QCOMPARE(menu.outside.click.plays, 1);
        QTest::mouseMove(&menu.dialog, QPoint(20, 20));
        QCOMPARE(menu.dialog.statusLine()->text(), QStringLiteral("<==请选择。"));
    }

    void laterEntryStartsOnlyItsProgram()
    {
        Menu menu(3);
        QVERIFY(menu.show());
        QTest::mouseClick(menu.dialog.button(2), Qt::LeftButton, {}, QPoint(20, 10));
        // Compared as canonical paths: the entry says ./bin/prog2, and the temporary folder may
        // itself be reached through a symbolic link.
        QCOMPARE(menu.outside.programs.started,
                 QStringList{QFileInfo(menu.disc.root() + QStringLiteral("bin/prog2")).canonicalFilePath()});
        QVERIFY(!menu.dialog.installerWatch().isRunning());
        QVERIFY(!QFile::exists(menu.disc.fonts() + QStringLiteral("/Orvane Symbol.TTF")));
        QVERIFY(menu.dialog.isVisible()); // starting an entry leaves the menu open
    }

    // Slot 0 is special: besides starting its program it copies the symbol font from the disc's
    // Setup folder and starts the installer watch. The clock is never advanced here, so the watch
    // can't tick to an end before it is looked at.
    void firstEntryAlsoCopiesTheFontAndWatches()
    {
        Menu menu(3);
        QVERIFY(menu.show());
        QTest::mouseClick(menu.dialog.button(0), Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(menu.dialog.installerWatch().isRunning());
        QVERIFY(QFile::exists(menu.disc.fonts() + QStringLiteral("/Orvane Symbol.TTF")));
        QCOMPARE(menu.outside.programs.started.size(), 1);
        QVERIFY(menu.outside.programs.started.at(0).endsWith(QStringLiteral("/bin/prog0")));
    }

    // The address is the Home value of the yomira.ini that Disc writes. The press alone opens it,
    // and the count after the release shows that a full click doesn't open the page twice.
    void linkOpensTheMakersPageOnPress()
    {
        Menu menu(1);
        QVERIFY(menu.show());
        QTest::mousePress(menu.dialog.webLink(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(menu.outside.urls.opened, QStringList{QStringLiteral("https://maker.example/")});
        QTest::mouseRelease(menu.dialog.webLink(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(menu.outside.urls.opened.size(), 1);
    }

    void escapeCloses()
    {
        Menu menu(1);
        QVERIFY(menu.show());
        QTest::keyClick(&menu.dialog, Qt::Key_Escape);
        QVERIFY(!menu.dialog.isVisible());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
YOMIRA_TEST(LauncherDialogTest)
#include "tst_LauncherDialog.moc"
