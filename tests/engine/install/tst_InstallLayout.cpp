/*
 * Checks the table of folders and programs in InstallLayout, first by itself and then against the
 * files that ship. Fixed rows give the folder, executable and help folder of each program, and the
 * folder list is searched for duplicates and for names that differ only in letter case. The last
 * test gathers the folders on disk and those named in gbk-files.txt and looks for other spellings
 * of the table's names. Case matters because help/ and HELP/ are one folder on some file systems
 * and two on others.
 */
#include "install/InstallLayout.h"
#include "TestRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

using InstallLayout::Program;

// Lets Program be used as a test data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(InstallLayout::Program)

namespace {

const QString Installation = QStringLiteral(YOMIRA_SOURCE_DIR "/installation/");

// The folder part of each pattern of the list of files the build converts to GBK.
QStringList gbkPatternFolders()
{
    // A file that cannot be opened gives an empty list, which the caller has to check for.
    QFile file(Installation + QStringLiteral("gbk-files.txt"));
    QStringList folders;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return folders;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('!')))
            line.remove(0, 1);
        const qsizetype slash = line.lastIndexOf(QLatin1Char('/'));
        // Comment lines and patterns without a folder are skipped. The slash stays in the result,
        // to match the form of the table. A folder named by several patterns is listed several
        // times, which does no harm to the searches made in it.
        if (!line.startsWith(QLatin1Char('#')) && slash > 0)
            folders.append(line.left(slash + 1));
    }
    return folders;
}

// A folder of `folders` spelled in other letter cases than `folder`, or an empty text.
QString otherSpelling(const QString &folder, const QStringList &folders)
{
    // An exact match does not end the search: for help/ among help/ and HELP/ the answer is HELP/,
    // so a second spelling is found even where the right one exists.
    for (const QString &candidate : folders)
        if (candidate.compare(folder, Qt::CaseInsensitive) == 0 && candidate != folder)
            return candidate;
    return QString();
}

} // namespace

class InstallLayoutTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paths()
    {
        QVERIFY(InstallLayout::appFolder().endsWith(QLatin1Char('/')));
        // The slash after the root is added only when it is absent, so both spellings of the root
        // give one path. installRootFrom() appends ../ and does not shorten the result.
        QCOMPARE(InstallLayout::subFolder(QStringLiteral("/opt/y"), InstallLayout::SysFolder),
                 QStringLiteral("/opt/y/sys/"));
        QCOMPARE(InstallLayout::subFolder(QStringLiteral("/opt/y/"), InstallLayout::DataFolder),
                 QStringLiteral("/opt/y/data/"));
        QCOMPARE(InstallLayout::installRootFrom(QStringLiteral("/opt/y/yomiraedit/")),
                 QStringLiteral("/opt/y/yomiraedit/../"));
    }

    void programs_data()
    {
        // An empty folder means the installation root, and an empty help text a program without
        // help pages. The comparison respects letter case, so the mixed capitals here are part of
        // what is checked.
        QTest::addColumn<Program>("program");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("help");
        QTest::newRow("dictionary") << Program::Dictionary << "" << "Yomira" << "help/";
        QTest::newRow("editor") << Program::Editor << "yomiraedit/" << "yomiraedit/yomiraedit" << "yomiraedit/HELP/";
        QTest::newRow("manager") << Program::Manager << "Shelvar/" << "Shelvar/Manager" << "Shelvar/HELP/";
        QTest::newRow("drill") << Program::Drill << "REKALLO/" << "REKALLO/REKALLO" << "REKALLO/HELP/";
        QTest::newRow("launcher") << Program::Launcher << "" << "Autovela" << "";
        QTest::newRow("speech setup") << Program::SpeechSetup << "" << "Tonalis" << "";
    }

    void programs()
    {
        QFETCH(Program, program);
        QFETCH(QString, folder);
        QFETCH(QString, executable);
        QFETCH(QString, help);
        QCOMPARE(InstallLayout::programFolder(program), folder);
        QCOMPARE(InstallLayout::executablePath(program), executable);
        QCOMPARE(InstallLayout::helpFolder(program), help);
    }

    void oneNamePerFolder()
    {
        const QStringList folders = InstallLayout::folders();
        QVERIFY(folders.contains(QStringLiteral("REKALLO/ui/")));
        QVERIFY(folders.contains(QStringLiteral("Shelvar/dict/")));
        QVERIFY(folders.contains(QStringLiteral("Setup/")));
        QVERIFY(folders.contains(QStringLiteral("speech/")));
        // Names are relative and end in a slash, so they can be joined to a root by plain
        // concatenation. The count finds exact repeats, and otherSpelling() those that differ in
        // case only.
        for (const QString &folder : folders) {
            QVERIFY2(folder.endsWith(QLatin1Char('/')) && !folder.startsWith(QLatin1Char('/')), qPrintable(folder));
            QCOMPARE(folders.count(folder), 1);
            QVERIFY2(otherSpelling(folder, folders).isEmpty(), qPrintable(folder));
        }
    }

    // What ships is spelled as the table spells it: the folders of installation/ and of the
    // list of pages the build converts to GBK.
    void shippedFoldersSpelledAsTheTable()
    {
        const QStringList patternFolders = gbkPatternFolders();
        // Fails here when the list could not be read, before the help folders are looked up in it.
        QVERIFY(!patternFolders.isEmpty());
        for (Program program : InstallLayout::AllPrograms) {
            const QString help = InstallLayout::helpFolder(program);
            if (!help.isEmpty())
                QVERIFY2(patternFolders.contains(help), qPrintable(help));
        }
        QStringList shipped = patternFolders;
        // Walks all depths below installation/. relativeFilePath() gives names without a closing
        // slash, so one is added to make them comparable with the table.
        QDirIterator it(Installation, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            shipped.append(QDir(Installation).relativeFilePath(it.next()) + QLatin1Char('/'));
        // A table folder that does not ship is accepted; only one that ships under another
        // spelling fails.
        for (const QString &folder : InstallLayout::folders())
            QVERIFY2(otherSpelling(folder, shipped).isEmpty(),
                     qPrintable(folder + QStringLiteral(" ships as ") + otherSpelling(folder, shipped)));
    }
};

YOMIRA_TEST(InstallLayoutTest)
#include "tst_InstallLayout.moc"
