/*
 * Builds a small installation folder on disk for each row, with real files, links and a
 * neighbouring folder outside it, and asks InstalledFile what a given name leads to. Each row
 * states the path expected below the folder, whether it may be run and whether it leads outside.
 * The names use backslashes, leading separators, dot-dots and links, so the answers depend on the
 * file tree and not on the text of the name alone.
 */
#include "InstalledFile.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both kinds of file get the same script line as content, so only the permissions tell a program
// from a plain file.
bool writeFile(const QString &path, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n");
    file.close();
    return file.setPermissions(permissions);
}

} // namespace

// Names of files below an installation folder, as setup files give them: what is found
// inside, what is refused for leading out, and what may be run.
class InstalledFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resolve_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // relative to the folder; empty: nothing found
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("liesOutside"); // found, but outside the folder
        QTest::newRow("program in a sub-folder") << "Setup/QA/setup" << "Setup/QA/setup" << true << false;
        QTest::newRow("backslashes") << "Setup\\QA\\setup" << "Setup/QA/setup" << true << false;
        QTest::newRow("leading backslash") << "\\Setup\\QA\\setup" << "Setup/QA/setup" << true << false;
        QTest::newRow("leading slash") << "/Setup/QA/setup" << "Setup/QA/setup" << true << false;
        QTest::newRow("plain file") << "Setup/readme.txt" << "Setup/readme.txt" << false << false;
        QTest::newRow("missing file") << "Setup/QB/setup" << "" << false << false;
        // A folder is found, but it does not count as a program, although folders normally carry
        // an execute bit.
        QTest::newRow("folder") << "Setup/QA" << "Setup/QA" << false << false;
        QTest::newRow("link inside, to a program inside") << "current" << "Setup/QA/setup" << true << false;
        QTest::newRow("dot-dots that stay inside") << "Setup/QA/../QA/setup" << "Setup/QA/setup" << true << false;
        QTest::newRow("empty name") << "" << "" << false << false;
        QTest::newRow("out by dot-dot") << "../outside/tool" << "" << false << true;
        QTest::newRow("out by dot-dots from a sub-folder") << "Setup\\..\\..\\outside\\tool" << "" << false << true;
        QTest::newRow("out by a link to a program") << "escape" << "" << false << true;
        QTest::newRow("out through a linked folder") << "elsewhere/tool" << "" << false << true;
        // One leading separator is dropped, which leaves /bin/sh. That gives no file, and it is
        // not reported as lying outside either.
        QTest::newRow("absolute path after the dropped separator") << "//bin/sh" << "" << false << false;
    }
    void resolve()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        QFETCH(bool, executable);
        QFETCH(bool, liesOutside);

        QTemporaryDir dir;
        const QString root = dir.filePath("disc");
        const QString outside = dir.filePath("outside");
        const auto exe = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        // The outside folder is a sibling of disc and really holds a tool, so ../outside/tool
        // names an existing file and is refused for its place, not for being missing.
        QVERIFY(QDir().mkpath(root + "/Setup/QA") && QDir().mkpath(outside));
        QVERIFY(writeFile(root + "/Setup/QA/setup", exe));
        QVERIFY(writeFile(root + "/Setup/readme.txt", QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(writeFile(outside + "/tool", exe));
        QVERIFY(QFile::link(root + "/Setup/QA/setup", root + "/current"));
        QVERIFY(QFile::link(outside + "/tool", root + "/escape"));
        QVERIFY(QFile::link(outside, root + "/elsewhere"));

        const InstalledFile file(root, name);
        // The path comes back with links resolved, so the expected one starts from the canonical
        // root: the link current is expected as Setup/QA/setup below it.
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        QCOMPARE(file.exists(), !found.isEmpty());
        QCOMPARE(file.path(), found.isEmpty() ? QString() : canonicalRoot + "/" + found);
        QCOMPARE(file.isExecutableFile(), executable);
        QCOMPARE(file.liesOutside(), liesOutside);
    }
};

YOMIRA_TEST(InstalledFileTest)
#include "tst_InstalledFile.moc"
