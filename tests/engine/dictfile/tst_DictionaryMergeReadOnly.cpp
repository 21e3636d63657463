#include "MergeChild.h"
#include "MergeFixture.h"
#include "TestRegistry.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

using namespace MergeFixture;

namespace {

// Every folder and file of the installation may be written, except `readOnly` (a folder or
// a file, relative to the installation folder), which may only be read. The modes hold for
// any user, so they hold for the child run as another user too.
void allowWritingExcept(const Installation &inst, const QString &readOnly)
{
    const auto mode = [](const QString &path, bool writable) {
        const bool folder = QFileInfo(path).isDir();
        QFile::Permissions read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        if (folder)
            read |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        QVERIFY(QFile::setPermissions(path, writable ? read | write : read));
    };
    mode(inst.dir.path(), false);
    QDirIterator all(inst.dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        mode(path, path != inst.dir.filePath(readOnly));
    }
}

void allowOwnerEverything(const Installation &inst)
{
    QDirIterator all(inst.dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
        QFile::setPermissions(all.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// An installation that may not be written where the merge writes, merged by a user who may
// not write there (the child, run as another user when the test runs as root): it starts as
// it is while nothing needs merging, with nothing to say; when something does, one message
// in Chinese names the folder or file that has to be writable.
class DictionaryMergeReadOnlyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aReadOnlyInstallation_data()
    {
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<int>("files");    // user files at the merge before
        QTest::addColumn<bool>("added");   // a user file added since
        QTest::addColumn<MergeOutcome::Kind>("kind");
        QTest::addColumn<QString>("error"); // %1: the installation folder
        const QString data = QStringLiteral("文件夹 %1/data 不允许写入，无法在其中重新建立词库");
        QTest::newRow("data folder, nothing to merge") << "data" << 1 << false << MergeOutcome::Unchanged << "";
        QTest::newRow("data folder, no user file") << "data" << 0 << false << MergeOutcome::Unchanged << "";
        QTest::newRow("data folder, a file added") << "data" << 1 << true << MergeOutcome::Failed << data;
        QTest::newRow("data folder, the first file added") << "data" << 0 << true << MergeOutcome::Failed << data;
        QTest::newRow("sys folder, nothing to merge") << "sys" << 1 << false << MergeOutcome::Unchanged << "";
        QTest::newRow("sys folder, a file added")
            << "sys" << 1 << true << MergeOutcome::Rebuilt << "签名文件无法写入（文件夹 %1/sys 不允许写入）";
        QTest::newRow("signature file, a file added")
            << "sys/000.sys" << 1 << true << MergeOutcome::Rebuilt << "签名文件无法写入（文件 %1/sys/000.sys 不允许写入）";
    }

    void aReadOnlyInstallation()
    {
        QFETCH(QString, readOnly);
        QFETCH(int, files);
        QFETCH(bool, added);
        QFETCH(MergeOutcome::Kind, kind);
        QFETCH(QString, error);
        const uid_t user = ::geteuid() == 0 ? MergeChild::unprivilegedUser() : 0;
        if (::geteuid() == 0 && user == 0)
            QSKIP("run as root, and there is no other user to run the merge as");
        if (user != 0 && !MergeChild::reaches(user))
            QSKIP("run as root, and the user nobody cannot reach the built test child and installation");

        Installation inst;
        if (files > 0)
            QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        QCOMPARE(inst.merge(), files > 0 ? MergeOutcome::Rebuilt : MergeOutcome::ResetToTemplate);
        if (added)
            QVERIFY(makeDictionary(inst.dict(QStringLiteral("b.yomira")), 2, QStringLiteral("b")));
        const QByteArray merged = fileHash(inst.folders.targetPath);
        const QStringList before = dataFiles(inst);
        allowWritingExcept(inst, readOnly);

        MergeChild child;
        QVERIFY(child.start({QStringLiteral("merge"), inst.dir.path() + QLatin1Char('/')}, user));
        MergeOutcome::Kind ended = MergeOutcome::Failed;
        QString said;
        QVERIFY(child.finished(&ended, &said));
        allowOwnerEverything(inst);

        QCOMPARE(ended, kind);
        QCOMPARE(said, error.isEmpty() ? QString() : error.arg(inst.dir.path()));
        if (kind == MergeOutcome::Rebuilt) {
            QCOMPARE(inst.mergedRows(), (files > 0 ? 3 : 0) + 2);
        } else {
            // Nothing written, nothing left behind.
            QCOMPARE(fileHash(inst.folders.targetPath), merged);
            QCOMPARE(dataFiles(inst), before);
        }
    }
};

YOMIRA_TEST(DictionaryMergeReadOnlyTest)
#include "tst_DictionaryMergeReadOnly.moc"
