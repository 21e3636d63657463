/*
 * Copies a font file into a fonts folder through FontInstaller, with both folders inside a
 * temporary one, and checks four things: the returned result, the file that is there afterwards,
 * the boxes shown and the refreshes of the font cache. The main table covers a new, an identical
 * and a different installed file. The other tests cover a missing source, a fonts folder that
 * cannot be made, and a FIFO or folder under the font's name. The last one checks where the user's
 * fonts folder is looked for.
 */
#include "FakeMessageBoxes.h"
#include "FifoWatch.h"
#include "FontInstaller.h"
#include "LauncherFakes.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(MessageBoxes::Answer)

namespace {

// Creates the parent folders first, since QFile does not, and replaces what an existing file held.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing or cannot be opened reads as empty. The tests expect no empty contents,
// so such a file fails the comparison.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The symbol font into the user's fonts folder.
class FontInstallerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The result says whether the font is in place afterwards, not whether something was copied.
    // An identical file therefore gives true with no question and no refresh, while a declined
    // replacement gives false and keeps the old bytes.
    void installs_data()
    {
        QTest::addColumn<QByteArray>("already");      // the fonts folder's file; null: none
        QTest::addColumn<MessageBoxes::Answer>("answer"); // to the question, if one is asked
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QByteArray>("afterwards");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("copy into a new folder") << QByteArray() << MessageBoxes::Answer::Yes << true
                                                << QByteArray("font") << 0 << 1;
        QTest::newRow("identical file left alone") << QByteArray("font") << MessageBoxes::Answer::Yes << true
                                                   << QByteArray("font") << 0 << 0;
        // The one case with both a question and a refresh: "older" differs from "font", the user
        // agrees, and the changed file makes the cache out of date.
        QTest::newRow("different file replaced when agreed") << QByteArray("older") << MessageBoxes::Answer::Yes
                                                             << true << QByteArray("font") << 1 << 1;
        QTest::newRow("different file kept when declined") << QByteArray("older") << MessageBoxes::Answer::No
                                                           << false << QByteArray("older") << 1 << 0;
    }
    void installs()
    {
        QFETCH(QByteArray, already);
        QFETCH(MessageBoxes::Answer, answer);
        QFETCH(bool, installed);
        QFETCH(QByteArray, afterwards);
        QFETCH(int, questions);
        QFETCH(int, refreshes);

        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("disc/Setup/Orvane Symbol.TTF"));
        const QString fonts = folder.filePath(QStringLiteral("data/fonts"));
        write(source, "font");
        // Tests for null and not for empty, because a null array is the table's sign for "no
        // file". In that row the fonts folder does not exist either, so the installer has to
        // create it.
        if (!already.isNull())
            write(fonts + QStringLiteral("/Orvane Symbol.TTF"), already);

        FakeMessageBoxes boxes;
        // Queued in each row, even where no question is expected. An unexpected question would
        // then get an answer and show up in the count of boxes.
        boxes.answers.enqueue(answer);
        FakeFontCache cache;
        FontInstaller installer(boxes, cache, QStringLiteral("Autovela"));
        QCOMPARE(installer.InstallSymbolFont(source, fonts), installed);
        QCOMPARE(read(fonts + QStringLiteral("/Orvane Symbol.TTF")), afterwards);
        QCOMPARE(boxes.shown.size(), questions);
        if (questions)
            QCOMPARE(boxes.shown.at(0).buttons, MessageBoxes::Buttons::YesNo);
        // The cache is refreshed when the folder's contents changed, and it is given the folder,
        // not the font file.
        QCOMPARE(cache.refreshed.size(), refreshes);
        if (refreshes)
            QCOMPARE(cache.refreshed.at(0), fonts);
        // Nothing but the font is left in the folder (no temporary file).
        QCOMPARE(QDir(fonts).entryList(QDir::Files), QStringList{QStringLiteral("Orvane Symbol.TTF")});
    }

    // With nothing to copy, the installer has to stop before it touches the target: the fonts
    // folder is not created and the cache is not refreshed.
    void missingSourceIsReported()
    {
        QTemporaryDir folder;
        FakeMessageBoxes boxes;
        FakeFontCache cache;
        FontInstaller installer(boxes, cache, QStringLiteral("Autovela"));
        QVERIFY(!installer.InstallSymbolFont(folder.filePath(QStringLiteral("Setup/Orvane Symbol.TTF")),
                                             folder.filePath(QStringLiteral("fonts"))));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.at(0).title, QStringLiteral("Autovela"));
        QCOMPARE(boxes.shown.at(0).text, QStringLiteral("Please Check the Setup Pack Is Have Orvane Symbol.TTF File"));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("fonts"))));
        QVERIFY(cache.refreshed.isEmpty());
    }

    void unwritableFolderIsReported()
    {
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("Orvane Symbol.TTF"));
        write(source, "font");
        // A file where the fonts folder should be: it cannot be made.
        const QString fonts = folder.filePath(QStringLiteral("fonts"));
        // An obstacle of this kind also stops a superuser, for whom missing write permission would
        // be no hindrance.
        write(fonts, "not a folder");
        FakeMessageBoxes boxes;
        FakeFontCache cache;
        FontInstaller installer(boxes, cache, QStringLiteral("Autovela"));
        QVERIFY(!installer.InstallSymbolFont(source, fonts));
        QCOMPARE(boxes.shown.size(), 1);
        // Why, in the box's words: what stands in the way.
        QVERIFY2(boxes.shown.at(0).text.endsWith(QStringLiteral("\n\n%1 不是文件夹，无法在其中建立字体文件夹。").arg(fonts)),
                 qPrintable(boxes.shown.at(0).text));
        // The file in the way must come through unchanged; the installer may not clear it away to
        // make room.
        QCOMPARE(read(fonts), QByteArray("not a folder"));
    }

    // Something other than a font file under the font's name in the fonts folder is neither
    // waited on (a FIFO) nor asked about as a different font: the copy is refused, saying
    // what is there, and it stays.
    void installedNameThatIsNoFile_data()
    {
        QTest::addColumn<bool>("fifo"); // else a folder
        QTest::newRow("FIFO") << true;
        QTest::newRow("folder") << false;
    }
    void installedNameThatIsNoFile()
    {
        QFETCH(bool, fifo);
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("Setup/Orvane Symbol.TTF"));
        write(source, "font");
        const QString fonts = folder.filePath(QStringLiteral("fonts"));
        const QString target = fonts + QStringLiteral("/Orvane Symbol.TTF");
        // For the folder row this creates a directory at the font's own path. For the FIFO row it
        // creates just the fonts folder, since a FIFO needs an existing parent.
        QVERIFY(QDir().mkpath(fifo ? fonts : target));
        if (fifo)
            QVERIFY(FifoWatch::putFifoAt(target));
        FakeMessageBoxes boxes;
        FakeFontCache cache;
        FontInstaller installer(boxes, cache, QStringLiteral("Autovela"));
        // Opening a FIFO for reading normally blocks until someone opens it for writing, so a
        // plain read of the installed file would hang. The watch has to be set up before the
        // installer runs, and finish is called before its verdict is read.
        FifoWatch watch(target);
        QVERIFY(!installer.InstallSymbolFont(source, fonts));
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the installer waited on the FIFO");
        QCOMPARE(boxes.shown.size(), 1);
        // A single OK button shows that this is a message, not the Yes/No question asked about a
        // different font.
        QCOMPARE(boxes.shown.at(0).buttons, MessageBoxes::Buttons::Ok);
        QVERIFY2(boxes.shown.at(0).text.endsWith(QStringLiteral("%1 不是普通文件").arg(target)),
                 qPrintable(boxes.shown.at(0).text));
        const QFileInfo there(target);
        // A FIFO exists but is neither a regular file nor a directory, which tells it from
        // anything the installer could have put in its place.
        QVERIFY(fifo ? there.exists() && !there.isFile() && !there.isDir() : there.isDir());
        QVERIFY(cache.refreshed.isEmpty());
    }

    // The variable belongs to the whole process, so it is put back before the comparison: a
    // failing QCOMPARE leaves the function at once and would skip the restoring.
    void userFontsFolderFollowsXdgDataHome()
    {
        QTemporaryDir home;
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        const QString fonts = FontInstaller::UserFontsFolder();
        // Null means the variable was not set at all. A variable set to an empty text comes back
        // empty but not null and is restored as such.
        if (saved.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", saved);
        QCOMPARE(fonts, home.path() + QStringLiteral("/fonts"));
    }
};

YOMIRA_TEST(FontInstallerTest)
#include "tst_FontInstaller.moc"
