/*
 * Compares the installed folder with the source tree it is assembled from. The list in
 * gbk-files.txt decides how each file is judged: listed files must decode from GBK to the UTF-8
 * source text, the others must match byte for byte. The walk starts from the sources, so an extra
 * file in the installed folder goes unnoticed.
 */
#include "InstallManifest.h"
#include "TestRegistry.h"
#include "text/TextFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

const QString SourceRoot = QStringLiteral(YOMIRA_SOURCE_DIR "/installation");
const QString InstallRoot = QStringLiteral(YOMIRA_INSTALL_DIR);

// Gives empty bytes for a file that cannot be opened, the same as for an empty file, so the walk
// below checks that the installed file exists before comparing.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The assembled installation folder against its sources.
class InstalledTreeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyFolderOfTheLayoutExists()
    {
        for (const QString &folder : InstallManifest::requiredFolders())
            QVERIFY2(QDir(InstallRoot + QLatin1Char('/') + folder).exists(), qPrintable(folder));
    }

    void everyShippedFileIsInPlaceInItsEncoding()
    {
        const InstallManifest manifest(SourceRoot + QStringLiteral("/gbk-files.txt"));
        const QDir source(SourceRoot);
        int gbkFiles = 0;
        QDirIterator it(SourceRoot, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = source.relativeFilePath(it.next());
            // Files that serve only the build are not expected in the installed folder.
            if (InstallManifest::isBuildFile(relative))
                continue;
            const QString installed = InstallRoot + QLatin1Char('/') + relative;
            QVERIFY2(QFile::exists(installed), qPrintable(relative));
            const QByteArray sourceBytes = readBytes(it.filePath());
            if (!manifest.isGbk(relative)) {
                QVERIFY2(readBytes(installed) == sourceBytes, qPrintable(relative));
                continue;
            }
            ++gbkFiles;
            // The bytes differ between GBK and UTF-8, so the decoded texts are compared instead.
            QCOMPARE(ReadTemplateFile(installed), QString::fromUtf8(sourceBytes));
            if (relative.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)) {
                // A converted page must also declare its new encoding, or a browser could decode
                // it wrongly. Lower case makes the search accept any spelling of GBK.
                const QString page = QString::fromUtf8(sourceBytes).toLower();
                QVERIFY2(page.contains(QLatin1String("charset=gbk")), qPrintable(relative));
            }
        }
        // Guards against an empty or unread list, with which the GBK branch would never run.
        QVERIFY(gbkFiles > 0);
    }

    void manifestRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("gbk");
        QTest::newRow("template") << "sys/401.sys" << true;
        QTest::newRow("page") << "ui/indexa.htm" << true;
        QTest::newRow("help page") << "help/search.htm" << true;
        // Same folder and extension as the template 401.sys, yet not GBK: the extension alone does
        // not decide.
        QTest::newRow("signature file") << "sys/000.sys" << false;
        QTest::newRow("start-up picture") << "sys/425.sys" << false;
        QTest::newRow("settings") << "yomira.ini" << false;
        QTest::newRow("skin picture") << "ui/skin/top.bmp" << false;
    }
    void manifestRules()
    {
        QFETCH(QString, path);
        QFETCH(bool, gbk);
        const InstallManifest manifest(SourceRoot + QStringLiteral("/gbk-files.txt"));
        QCOMPARE(manifest.isGbk(path), gbk);
    }
};

YOMIRA_TEST(InstalledTreeTest)
#include "tst_InstalledTree.moc"
