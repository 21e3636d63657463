#include "CIniFile.h"
#include "FolderFiles.h"
#include "InstalledFile.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString InstallRoot = QStringLiteral(YOMIRA_INSTALL_DIR);

} // namespace

// The built speech setup in an installation of its own, and the installation that ships.
class TonalisProgramTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The second step starts only after the first has ended, in the folder Tonalis was
    // started from.
    void stepsRunOneAfterAnother()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath("install");
        const QString work = dir.filePath("work");
        QVERIFY(QDir().mkpath(root) && QDir().mkpath(work));
        QVERIFY(QFile::copy(InstallRoot + "/Tonalis", root + "/Tonalis"));
        QVERIFY(QFile::setPermissions(root + "/Tonalis", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(FolderFiles::write(root + "/steps/first", "#!/bin/sh\nsleep 0.3\necho 1 >> out.txt\n", true));
        QVERIFY(FolderFiles::write(root + "/steps/second", "#!/bin/sh\necho 2 >> out.txt\n", true));
        QVERIFY(FolderFiles::write(root + "/lang.ini", "[SETUP]\nSPCH=steps/first\nLANG=steps/second\n"));

        QProcess tonalis;
        tonalis.setWorkingDirectory(work);
        tonalis.start(root + "/Tonalis", {});
        QVERIFY2(tonalis.waitForFinished(60000), qPrintable(tonalis.errorString()));
        QCOMPARE(tonalis.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tonalis.exitCode(), 0);

        QFile out(work + "/out.txt");
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), QByteArray("1\n2\n"));
    }

    // The lang.ini that ships names the voice check, which is built into its place.
    void shippedConfigurationRunsTheVoiceCheck()
    {
        CIniFile settings;
        QVERIFY(settings.Load(InstallRoot + "/lang.ini"));
        const QString step = settings.GetString("SETUP", "SPCH", QString());
        QCOMPARE(step, QString("speech/voicecheck"));
        QVERIFY(InstalledFile(InstallRoot, step).isExecutableFile());
        for (const char *key : {"SOUND", "OTHER", "LANG"})
            QCOMPARE(settings.GetString("SETUP", key, "absent"), QString("absent"));
    }
};

YOMIRA_TEST(TonalisProgramTest)
#include "tst_TonalisProgram.moc"
