#include "dictfile/DictionaryMerge.h"
#include "dictfile/MergeReport.h"
#include "TestRegistry.h"
#include "text/TextFiles.h"
#include "DictionaryFixture.h"
#include "FifoWatch.h"
#include "MergeFixture.h"

#include <QDir>
#include <QStringEncoder>
#include <QScopedPointer>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

using namespace DictionaryFixture;
using MergeFixture::Installation;

namespace {

// How long a merge on a thread of its own is waited for before the test takes it as stuck.
constexpr int MergeWaitMs = 240000;

mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A dictionary of the user's own, kept private, with the journal of a write that was cut
// short beside it: a program that opened it for writing would play the journal back into it.
bool makeOwnDatabase(const QString &path)
{
    if (!makeDictionary(path, 300, QStringLiteral("a row of the user's own ")))
        return false;
    {
        Database db;
        // A small cache spills: the journal is synced with its record count, as a
        // transaction of many pages leaves it.
        if (!db.open(path) || !db.execute(QStringLiteral("PRAGMA journal_mode = DELETE"))
            || !db.execute(QStringLiteral("PRAGMA cache_size = 5")) || !db.execute(QStringLiteral("BEGIN"))
            || !db.execute(QStringLiteral("DELETE FROM zhubiao"))
            || !QFile::copy(path + QStringLiteral("-journal"), path + QStringLiteral(".hot"))
            || !db.execute(QStringLiteral("ROLLBACK")))
            return false;
    }
    return QFile::rename(path + QStringLiteral(".hot"), path + QStringLiteral("-journal"))
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// The file at `name` below the installation folder.
QString at(const Installation &inst, const QString &name)
{
    return inst.dir.filePath(name);
}

// `name` (UTF-8) as its GBK bytes.
QByteArray gbk(const char *name)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(QString::fromUtf8(name));
}

// The path of the user folder's file named by `name`'s bytes.
QByteArray dictPath(const Installation &inst, const QByteArray &name)
{
    return QByteArray(QFile::encodeName(inst.folders.dictFolder) + name);
}

// A dictionary file in the user folder named by `name`'s bytes.
bool makeDictionaryNamed(const Installation &inst, const QByteArray &name, int rows)
{
    const QString made = inst.dict(QStringLiteral("made.yomira"));
    return makeDictionary(made, rows, QStringLiteral("n"))
        && ::rename(QFile::encodeName(made).constData(), dictPath(inst, name).constData()) == 0;
}

} // namespace

// The merge writes its files (the signature file, its lock, its temporary file, the merged
// dictionary) in place of their names: a link put there, by an archive the installation came
// from or by another user who shares it, is replaced, and the file it leads to stays as it
// was; what cannot be replaced is refused with its reason and never waited on. Any file of
// the dictionary folder is merged, whatever bytes its name holds.
class DictionaryMergeInPlaceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aLinkLeadsToNothingWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("signature file") << "sys/000.sys";
        QTest::newRow("merge lock") << "data/data.ymr.lock";
        QTest::newRow("temporary file") << "data/data.ymr.merging";
        QTest::newRow("merged dictionary") << "data/data.ymr";
    }

    void aLinkLeadsToNothingWritten()
    {
        QFETCH(QString, name);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("b.yomira")), 2, QStringLiteral("b")));
        const QString own = at(inst, QStringLiteral("own/words.db"));
        QVERIFY(QDir().mkpath(at(inst, QStringLiteral("own"))));
        QVERIFY(makeOwnDatabase(own));
        const QByteArray ownBytes = fileHash(own);
        const QByteArray journalBytes = fileHash(own + QStringLiteral("-journal"));
        const QString link = at(inst, name);
        QFile::remove(link);
        QVERIFY(QFile::link(own, link));

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.lastError, QString());
        QCOMPARE(inst.mergedRows(), 5);
        QCOMPARE(fileHash(own), ownBytes);
        QCOMPARE(fileHash(own + QStringLiteral("-journal")), journalBytes);
        QCOMPARE(modeOf(own), mode_t(0600));
        QVERIFY(!QFileInfo(link).isSymLink());
        // The signature file and the merged dictionary are files in their place now; the lock
        // and the temporary file are gone with the merge.
        QCOMPARE(MergeFixture::dataFiles(inst), QStringList{QStringLiteral("data.ymr")});
        QVERIFY(QFileInfo(inst.folders.signaturePath).isFile());
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
    }

    // What is no file at a name the merge writes: the merge does not wait on it and says
    // which it is. A lock, or a merged dictionary, that cannot be had fails the merge (the
    // merged dictionary stays as it was); a signature file that cannot be written leaves the
    // merged dictionary in place and is said (the set is merged again at the next start).
    void whatIsNoFileIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<MergeOutcome::Kind>("outcome");
        QTest::addColumn<QString>("error"); // %1: the name's path
        const QString signature = QStringLiteral("签名文件无法写入（%1 不是普通文件）");
        QTest::newRow("FIFO at the signature file") << "sys/000.sys" << "fifo" << MergeOutcome::Rebuilt << signature;
        QTest::newRow("folder at the signature file") << "sys/000.sys" << "folder" << MergeOutcome::Rebuilt << signature;
        QTest::newRow("FIFO at the merge lock") << "data/data.ymr.lock" << "fifo" << MergeOutcome::Failed << "%1 不是普通文件";
        QTest::newRow("folder at the merge lock") << "data/data.ymr.lock" << "folder" << MergeOutcome::Failed << "%1 不是普通文件";
        QTest::newRow("folder at the merged dictionary") << "data/data.ymr" << "folder" << MergeOutcome::Failed << "%1 不是普通文件";
        // The temporary file's name is the merge's own: whatever is there goes (an empty folder
        // too, as the database layer removes one at a side file's name).
        QTest::newRow("FIFO at the temporary file") << "data/data.ymr.merging" << "fifo" << MergeOutcome::Rebuilt << "";
        QTest::newRow("folder at the temporary file") << "data/data.ymr.merging" << "folder" << MergeOutcome::Rebuilt << "";
    }

    void whatIsNoFileIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(MergeOutcome::Kind, outcome);
        QFETCH(QString, error);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("b.yomira")), 2, QStringLiteral("b")));
        const QString path = at(inst, name);
        if (kind == QLatin1String("fifo")) {
            QVERIFY(FifoWatch::putFifoAt(path));
        } else {
            QFile::remove(path);
            QVERIFY(QDir().mkdir(path));
        }

        FifoWatch watch(path);
        MergeOutcome::Kind ended = MergeOutcome::Failed;
        QScopedPointer<QThread> merging(QThread::create([&] { ended = inst.merge(); }));
        merging->start();
        QVERIFY(merging->wait(QDeadlineTimer(MergeWaitMs)));
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the merge waited on the FIFO");
        QCOMPARE(ended, outcome);
        QCOMPARE(inst.lastError, error.isEmpty() ? QString() : error.arg(path));
        QCOMPARE(inst.mergedRows(), outcome == MergeOutcome::Rebuilt ? 5 : name.endsWith(QLatin1String("data.ymr")) ? -1 : 3);
        QVERIFY(MergeReport::message(inst.outcome).contains(inst.lastError.toHtmlEscaped()));
        QVERIFY(QFileInfo::exists(path) || name.endsWith(QLatin1String(".merging")));
    }

    // A dictionary file named in GBK (as an archive made on a Chinese desktop unpacks it) is
    // merged like any other, and the set is not merged again while it stays; the signature
    // file stays UTF-8 text. A file that cannot be read is named, its name shown as far as
    // it can be.
    void namesThatAreNotUtf8()
    {
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 2, QStringLiteral("a")));
        QVERIFY(makeDictionaryNamed(inst, gbk("词典.YOMIRA"), 3));
        QVERIFY(makeDictionaryNamed(inst, gbk("坏.yomira"), 1));
        // Cut to its header: no longer a database.
        QVERIFY(::truncate(dictPath(inst, gbk("坏.yomira")).constData(), 100) == 0);

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 5);
        QCOMPARE(inst.leftOut.size(), 1);
        QCOMPARE(inst.leftOut.first().name, QStringLiteral("\\xBB\\xB5.yomira"));
        QVERIFY(MergeReport::message(inst.outcome).contains(QStringLiteral("\\xBB\\xB5.yomira：")));
        QFile signature(inst.folders.signaturePath);
        QVERIFY(signature.open(QIODevice::ReadOnly));
        const QByteArray stored = signature.readAll();
        QVERIFY(stored.isValidUtf8());
        // 词典 in GBK is B4 CA B5 E4, of which CA B5 reads as UTF-8 (ʵ).
        QVERIFY2(stored.contains("%B4ʵ%E4.YOMIRA") && stored.contains("%BB%B5.yomira"), stored.constData());

        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
        // Another name of the same bytes but one is another set.
        QVERIFY(::rename(dictPath(inst, gbk("词典.YOMIRA")).constData(), dictPath(inst, gbk("词曲.YOMIRA")).constData()) == 0);
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.statuses, (QList<MergeStatus>{MergeStatus::Merging, MergeStatus::Done}));
        QCOMPARE(inst.mergedRows(), 5);
        // Names Qt cannot reach, removed by their bytes.
        for (const char *name : {"词曲.YOMIRA", "坏.yomira"})
            QCOMPARE(::unlink(dictPath(inst, gbk(name)).constData()), 0);
    }
};

YOMIRA_TEST(DictionaryMergeInPlaceTest)
#include "tst_DictionaryMergeInPlace.moc"
